// The resource files are attached to this library by CMake; this unit only gives it a body.
namespace mdv_resources_anchor {
int anchor = 0;
}
