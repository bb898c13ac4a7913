#include "ExampleScreen.h"
#include "Examples.h"

namespace {
class LobbyExample : public ExampleScreen {
public:
    LobbyExample() : ExampleScreen("Lobby", "soon") {}
    void build() override {}
};
}  // namespace

BaseGUI* makeLobbyExample() { return new LobbyExample(); }
