#include "ExampleScreen.h"
#include "Examples.h"

namespace {
class AvatarsExample : public ExampleScreen {
public:
    AvatarsExample() : ExampleScreen("Avatars", "soon") {}
    void build() override {}
};
}  // namespace

BaseGUI* makeAvatarsExample() { return new AvatarsExample(); }
