// Citation merging.
namespace vx {}
