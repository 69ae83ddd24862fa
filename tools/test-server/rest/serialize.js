'use strict';
// JSON text in which { raw: "digits" } stands for that number written as it
// is: user ids may pass 2^53, beyond what a JavaScript number holds.
function serialize(value) {
  if (value === null || value === undefined) return 'null';
  if (Array.isArray(value)) return `[${value.map(serialize).join(',')}]`;
  if (typeof value === 'object') {
    const keys = Object.keys(value);
    if (keys.length === 1 && keys[0] === 'raw' && /^-?\d+$/.test(String(value.raw))) return String(value.raw);
    return `{${keys.filter((k) => value[k] !== undefined).map((k) => `${JSON.stringify(k)}:${serialize(value[k])}`).join(',')}}`;
  }
  return JSON.stringify(value);
}
module.exports = { serialize };
