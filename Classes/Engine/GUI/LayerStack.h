#pragma once

namespace stage {
class Node;
}

// How the toolkit and the effects reach the fixed layers of the one scene by
// index, without knowing who keeps them: the app's layer stack installs its
// lookup when it is made. Main thread only.
class LayerStack {
public:
    using Lookup = stage::Node* (*)(int index);

    // Installs the lookup (null: none; every index is then null).
    static void setLookup(Lookup lookup);
    // The layer at `index`, or null when there is no lookup or no such layer.
    static stage::Node* layer(int index);
};
