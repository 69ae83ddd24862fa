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
  }
  if (!options.cert || !options.key) throw new Error('--cert and --key are required');
  options.certPem = fs.readFileSync(options.cert);
  options.keyPem = fs.readFileSync(options.key);
  return options;
}

module.exports = { parse };
