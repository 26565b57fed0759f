// Shared text operations.
namespace vx {}
