'use strict';
// Command-line options of the test server: --name value pairs, every one
// optional except the certificate and key.
const fs = require('fs');

const defaults = {
  host: '127.0.0.1',
  port: 0,
  cert: '',
  key: '',
  pingInterval: 25000,
  pingTimeout: 20000,
  // Random rooms (rest/random-rooms.js): the wait before the server's own
  // players fill a room, the wait for its players on the game-room channel,
  // the pause before each of the server's moves, a player's turn before the
  // server plays it (ms), what a leading turn lasts more (ms: the rooms'
  // round-over wait, as a device counts it; also the pause after a round
  // ends, while a device shows its result), the pause after the deal while
  // a device deals the cards (ms), and the deal's seed (-1: a random one
  // per room).
  roomWait: 5000,
  joinWait: 15000,
  fillerDelay: 300,
  turnWait: 10500,
  leadWait: 2500,
  dealWait: 8000,
  seed: -1,
  // 1: a social-network login that no test directed signs in a new user of
  // its own (lib/social.js), so that any desktop can log in.
  openSocial: 0,
  // The build config.get reports as the store's ("" keeps 1.0.0).
  buildVersion: '',
  // A file the server's players and accounts are kept in between runs
  // (rest/persist.js); "" keeps nothing.
  state: '',
};

function parse(argv) {
  const options = { ...defaults };
  for (let i = 0; i < argv.length; i += 2) {
    const name = argv[i];
    const value = argv[i + 1];
    if (!name.startsWith('--') || value === undefined) {
      throw new Error(`bad option near "${name}"`);
    }
    const key = name.slice(2).replace(/-([a-z])/g, (_, c) => c.toUpperCase());
    if (!(key in defaults)) throw new Error(`unknown option ${name}`);
    options[key] = typeof defaults[key] === 'number' ? Number(value) : value;
    if (typeof defaults[key] === 'number' && !Number.isFinite(options[key])) {
      throw new Error(`${name} takes a number, not "${value}"`);
    }
  }
  if (!options.cert || !options.key) throw new Error('--cert and --key are required');
  options.certPem = fs.readFileSync(options.cert);
  options.keyPem = fs.readFileSync(options.key);
  return options;
}

module.exports = { parse };
