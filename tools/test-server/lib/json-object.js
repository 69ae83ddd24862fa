'use strict';
// Clients send their events' payloads as JSON object texts; anything else
// (not a string, not JSON, not an object) reads as null and is ignored.
function parseObject(text) {
  if (typeof text !== 'string') return null;
  try {
    const value = JSON.parse(text);
    return value && typeof value === 'object' && !Array.isArray(value) ? value : null;
  } catch (e) {
    return null;
  }
}

module.exports = { parseObject };
