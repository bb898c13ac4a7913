// The browser tests' runner, shared by every suite: each test whose name the
// filter takes runs in order, with what `setUp(test)` makes for it, and
// gets one line ("ok    NAME (S s)" or "FAIL  NAME: why"); the suite ends
// with its closing "LABEL: N passed, N failed" line.

// Runs `tests` ({ name, body }). `setUp(test)` answers { value, tearDown }:
// `value` is given to the body, `tearDown` (optional) runs after it, however
// it ended; a set-up that throws fails its test. Answers the counts.
export async function runTests(tests, setUp, filter = null) {
  const counts = { passed: 0, failed: 0 };
  for (const t of tests) {
    if (filter && !filter.test(t.name)) continue;
    const start = Date.now();
    let made = null;
    try {
      made = await setUp(t);
      await t.body(made.value);
      ++counts.passed;
      console.log(`ok    ${t.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
    } catch (error) {
      ++counts.failed;
      console.log(`FAIL  ${t.name}: ${error && error.stack ? error.stack : error}`);
    } finally {
      if (made && made.tearDown) await made.tearDown();
    }
  }
  return counts;
}

// Prints the closing line and ends the process: 0 when nothing failed and
// something ran (or, under a name filter, when the filter took no test here).
export function exitWith(label, { passed, failed }, filter = null) {
  console.log(`${label ? label + ': ' : ''}${passed} passed, ${failed} failed`);
  process.exit(failed === 0 && (passed > 0 || filter) ? 0 : 1);
}
