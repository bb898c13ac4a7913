#pragma once

#include <cstddef>
#include <string>

namespace stage {

// Writes `size` bytes to `fullPath` so that the file is either whole or not
// there at all: into a temporary file beside it, every write, the sync and the
// close checked, then renamed over the target. False and the reason in `error`
// when any step failed; the temporary file is then removed and an existing
// file at `fullPath` is left as it was.
bool writeFileAtomically(const std::string& fullPath, const void* data, size_t size, std::string& error);

}  // namespace stage
