/*
 * Holds one function pointer that turns layer indexes into nodes.
 */
#include "LayerStack.h"

namespace {
LayerStack::Lookup installed = nullptr;
}

void LayerStack::setLookup(Lookup lookup) { installed = lookup; }

stage::Node* LayerStack::layer(int index) { return installed ? installed(index) : nullptr; }
