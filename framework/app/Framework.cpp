// The framework library starts empty; its classes arrive with their subsystems.
namespace hvfw {
int FrameworkVersion() { return 1; }
}
