// (being written)
namespace vx {}
