// Conversion of old index files.
namespace vx {}
