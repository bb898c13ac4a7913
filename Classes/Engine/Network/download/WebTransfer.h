#pragma once

#include <cstddef>
#include <string>

// One HTTP(S) transfer through the browser's fetch, for the downloader of the
// web build. The page keeps the body; the game polls it once per frame, so no
// browser call-back ever writes into the game's memory. Main thread only. In
// a native build every operation fails (start answers 0).
namespace web_transfer {

enum class State { kRunning, kDone, kFailed };

// Starts fetching `url` (redirects followed); the body is refused past
// `maxBytes`, and the transfer fails when no reply has come after
// `connectSeconds`, nothing arrived for `stallSeconds`, or the whole took
// longer than `totalSeconds`. A non-2xx reply fails. Returns the transfer's
// id (above 0), or 0 when it could not start.
int start(const std::string& url, double maxBytes, double connectSeconds, double stallSeconds, double totalSeconds);
// Where the transfer stands. An unknown id is kFailed.
State state(int id);
// The body of a kDone transfer, moved into `body`; false for any other state.
bool takeBody(int id, std::string& body);
// Ends the transfer (aborted when it still runs) and forgets it.
void drop(int id);
// Transfers not yet dropped (for tests).
int liveCount();

}  // namespace web_transfer
