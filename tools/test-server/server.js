'use strict';
// The local peer of the network tests and benchmarks: one HTTPS server on
// loopback that serves the test routes and socket.io (namespaces "/" and
// "/chat"). Prints {"port": N} on its first line of output once it listens,
// so callers can ask for port 0 and learn the real one. Also the small
// social network of the desktop plug-in kit (lib/social.js, under /social).
//
//   node server.js --cert server.pem --key server.key [--port 0]
//                  [--host 127.0.0.1] [--ping-interval ms] [--ping-timeout ms]
//                  [--room-wait ms] [--join-wait ms] [--filler-delay ms] [--turn-wait ms] [--lead-wait ms]
//                  [--deal-wait ms]
//                  [--seed N] [--open-social 1] [--build-version V] [--state FILE]
const https = require('https');
const options = require('./lib/options').parse(process.argv.slice(2));
const httpRoutes = require('./lib/http-routes');
const sockets = require('./lib/sockets');
const rest = require('./rest');
const social = require('./lib/social');
const randomRooms = require('./rest/random-rooms');

randomRooms.configure({ roomWait: options.roomWait, joinWait: options.joinWait, fillerDelay: options.fillerDelay,
  turnWait: options.turnWait, leadWait: options.leadWait, dealWait: options.dealWait, seed: options.seed >= 0 ? options.seed : undefined });
social.setOpen(options.openSocial === 1);
if (options.buildVersion) {
  require('./rest/state').setBuildVersion(options.buildVersion);
  require('./rest/state').reset();
}

// Problem reports travel in the address and can be long.
const server = https.createServer({ cert: options.certPem, key: options.keyPem, maxHeaderSize: 1024 * 1024 });
httpRoutes.attach(server);
rest.attach(server);
social.attach(server);
sockets.attach(server, options);

const persist = require('./rest/persist');
persist.attach(options.state);

server.listen(options.port, options.host, () => {
  process.stdout.write(`${JSON.stringify({ port: server.address().port })}\n`);
});

for (const sig of ['SIGTERM', 'SIGINT', 'SIGHUP']) {
  process.on(sig, () => {
    persist.save();
    process.exit(0);
  });
}
