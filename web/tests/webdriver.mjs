// A small W3C WebDriver client over plain HTTP, enough to drive WebKitGTK's
// MiniBrowser through WebKitWebDriver: a session, navigation, scripts (a
// returned promise is awaited), real input, the window's size and a screenshot.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';

// A free port on 127.0.0.1.
async function freePort() {
  return new Promise((done, fail) => {
    const probe = createServer();
    probe.once('error', fail);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => done(port));
    });
  });
}

async function call(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json().catch(() => ({}));
  const value = answer && 'value' in answer ? answer.value : answer;
  if (!response.ok || (value && value.error)) {
    throw new Error(`WebDriver ${method} ${path}: ${value && value.error}: ${value && value.message}`);
  }
  return value;
}

// Starts `driver` (the WebDriver server's binary) and opens one session with
// `capabilities`; waits up to `timeout` ms for the server to answer.
export async function startSession({ driver, capabilities, timeout = 30000 }) {
  const port = await freePort();
  const child = spawn(driver, [`--port=${port}`, '--host=127.0.0.1'], { stdio: ['ignore', 'ignore', 'pipe'] });
  let log = '';
  child.stderr.on('data', (chunk) => (log = (log + chunk).slice(-4000)));
  const base = `http://127.0.0.1:${port}`;
  const start = Date.now();
  for (;;) {
    try {
      const status = await call(base, 'GET', '/status');
      if (status && status.ready !== false) break;
    } catch {
      /* not listening yet */
    }
    if (child.exitCode !== null || Date.now() - start > timeout) {
      child.kill();
      throw new Error(`${driver} did not start: ${log}`);
    }
    await new Promise((done) => setTimeout(done, 100));
  }
  let session;
  try {
    session = await call(base, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
  } catch (error) {
    child.kill();
    throw new Error(`${error.message} ${log}`);
  }
  const at = `/session/${session.sessionId}`;
  await call(base, 'POST', `${at}/timeouts`, { script: 180000, pageLoad: 120000 });
  return {
    capabilities: session.capabilities,
    navigate: (url) => call(base, 'POST', `${at}/url`, { url }),
    refresh: () => call(base, 'POST', `${at}/refresh`, {}),
    // Runs `source` (a function's text) with `args` in the page; its result, promises awaited.
    run: (source, args = []) => call(base, 'POST', `${at}/execute/sync`, { script: `return (${source}).apply(null, arguments);`, args }),
    setWindowRect: (width, height) => call(base, 'POST', `${at}/window/rect`, { width, height }),
    getWindowRect: () => call(base, 'GET', `${at}/window/rect`),
    // Real input (the page sees it as the user's): W3C action sequences.
    actions: (sequences) => call(base, 'POST', `${at}/actions`, { actions: sequences }),
    screenshot: async () => Buffer.from(await call(base, 'GET', `${at}/screenshot`), 'base64'),
    close: async () => {
      try {
        await call(base, 'DELETE', at);
      } finally {
        child.kill();
      }
    },
  };
}
