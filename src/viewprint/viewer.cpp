// The print-file viewer.
namespace vx {}
