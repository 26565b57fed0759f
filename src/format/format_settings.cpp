// Format settings.
namespace vx {}
