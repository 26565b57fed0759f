// The line field editor.
namespace vx {}
