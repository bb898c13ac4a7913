#include "ExampleScreen.h"
#include "Examples.h"

namespace {
class EffectsExample : public ExampleScreen {
public:
    EffectsExample() : ExampleScreen("Effects", "soon") {}
    void build() override {}
};
}  // namespace

BaseGUI* makeEffectsExample() { return new EffectsExample(); }
