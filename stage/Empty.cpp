// Stand-in translation unit for a subsystem that has no sources yet.
namespace {
[[maybe_unused]] constexpr int kEmptyModule = 0;
}
