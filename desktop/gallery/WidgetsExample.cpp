#include "ExampleScreen.h"
#include "Examples.h"

namespace {
class WidgetsExample : public ExampleScreen {
public:
    WidgetsExample() : ExampleScreen("Widgets", "soon") {}
    void build() override {}
};
}  // namespace

BaseGUI* makeWidgetsExample() { return new WidgetsExample(); }
