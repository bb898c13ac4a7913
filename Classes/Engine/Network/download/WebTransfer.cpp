#include "Network/download/WebTransfer.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's half: one record per transfer in a table on the module, read by
// the game through the functions below. An AbortController ends a transfer
// that is dropped, over its size or timed out. States: 0 running, 1 done, 2
// failed.
// clang-format off
EM_JS(int, tobble_transfer_start, (const char* url, double maxBytes, double connectMs, double stallMs, double totalMs), {
  const table = Module.tobbleTransfers || (Module.tobbleTransfers = { next: 1, live: new Map() });
  const id = table.next++;
  const t = { state: 0, chunks: [], size: 0, controller: new AbortController(), timers: [] };
  table.live.set(id, t);
  const fail = () => {
    if (t.state !== 0) return;
    t.state = 2;
    t.chunks = [];
    t.timers.forEach(clearTimeout);
    t.controller.abort();
  };
  let stall = 0;
  const touch = () => {
    clearTimeout(stall);
    stall = setTimeout(fail, stallMs);
    t.timers.push(stall);
  };
  const connect = setTimeout(fail, connectMs);
  t.timers.push(connect, setTimeout(fail, totalMs));
  t.fail = fail;
  (async () => {
    try {
      const reply = await fetch(UTF8ToString(url), { signal: t.controller.signal, redirect: "follow", cache: "no-store" });
      clearTimeout(connect);
      const announced = Number(reply.headers.get("Content-Length"));
      if (!reply.ok || announced > maxBytes || !reply.body) return fail();
      const reader = reply.body.getReader();
      touch();
      for (;;) {
        const { done, value } = await reader.read();
        if (t.state !== 0) return;
        if (done) break;
        t.size += value.length;
        if (t.size > maxBytes) return fail();
        t.chunks.push(value);
        touch();
      }
      t.timers.forEach(clearTimeout);
      t.state = 1;
    } catch (e) {
      fail();
    }
  })();
  return id;
});

EM_JS(int, tobble_transfer_state, (int id), {
  const t = Module.tobbleTransfers && Module.tobbleTransfers.live.get(id);
  return t ? t.state : 2;
});

EM_JS(double, tobble_transfer_size, (int id), {
  const t = Module.tobbleTransfers && Module.tobbleTransfers.live.get(id);
  return t && t.state === 1 ? t.size : -1;
});

EM_JS(void, tobble_transfer_copy, (int id, char* out), {
  const t = Module.tobbleTransfers.live.get(id);
  let at = out;
  for (const chunk of t.chunks) {
    HEAPU8.set(chunk, at);
    at += chunk.length;
  }
  t.chunks = [];
});

EM_JS(void, tobble_transfer_drop, (int id), {
  const table = Module.tobbleTransfers;
  const t = table && table.live.get(id);
  if (!t) return;
  if (t.state === 0) t.fail();
  t.timers.forEach(clearTimeout);
  table.live.delete(id);
});

EM_JS(int, tobble_transfer_live, (), {
  return Module.tobbleTransfers ? Module.tobbleTransfers.live.size : 0;
});
// clang-format on

namespace web_transfer {

int start(const std::string& url, double maxBytes, double connectSeconds, double stallSeconds, double totalSeconds) {
    return tobble_transfer_start(url.c_str(), maxBytes, connectSeconds * 1000, stallSeconds * 1000,
                                 totalSeconds * 1000);
}

State state(int id) {
    switch (tobble_transfer_state(id)) {
        case 0: return State::kRunning;
        case 1: return State::kDone;
        default: return State::kFailed;
    }
}

bool takeBody(int id, std::string& body) {
    const double size = tobble_transfer_size(id);
    if (size < 0) return false;
    body.assign(static_cast<size_t>(size), '\0');
    if (!body.empty()) tobble_transfer_copy(id, body.data());
    return true;
}

void drop(int id) { tobble_transfer_drop(id); }

int liveCount() { return tobble_transfer_live(); }

}  // namespace web_transfer

#else

namespace web_transfer {

int start(const std::string&, double, double, double, double) { return 0; }
State state(int) { return State::kFailed; }
bool takeBody(int, std::string&) { return false; }
void drop(int) {}
int liveCount() { return 0; }

}  // namespace web_transfer

#endif
