// The printer.
namespace vx {}
