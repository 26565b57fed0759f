// Printer pagination.
namespace vx {}
