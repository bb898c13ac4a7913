// The browser tests' runner, shared by every suite: each test whose name the
// filter takes runs in order, with what `setUp(test)` makes for it, and
// gets one line ("ok    NAME (S s)" or "FAIL  NAME: why"); the suite ends
// with its closing "LABEL: N passed, N failed" line, or, when a name filter
// took no test of the suite, "LABEL: no test matches /FILTER/".

// The exit status of a suite whose name filter took none of its tests: a
// failure, told apart from failed tests so that a script running several
// suites under one filter can ask that at least one of them took a test.
export const kNoTestSelected = 3;

// The name filter of a suite's command line: a regular expression, or null
// when `source` is empty or missing.
export function nameFilter(source) {
  return source ? new RegExp(source) : null;
}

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

// The closing line of a suite and the status it ends with: 0 when something
// ran and nothing failed, kNoTestSelected when `filter` took no test, 1
// otherwise (a suite without a filter that ran nothing has lost its tests).
export function closing(label, { passed, failed }, filter = null) {
  const head = label ? label + ': ' : '';
  if (filter && passed + failed === 0) return { line: `${head}no test matches ${filter}`, status: kNoTestSelected };
  return { line: `${head}${passed} passed, ${failed} failed`, status: failed === 0 && passed > 0 ? 0 : 1 };
}

// Prints the closing line and ends the process with its status.
export function exitWith(label, counts, filter = null) {
  const { line, status } = closing(label, counts, filter);
  console.log(line);
  process.exit(status);
}
