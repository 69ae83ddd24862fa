'use strict';
// The reference client's side of the round-trip benchmark: connects with
// socket.io-client over the websocket transport, then sends "echo" events one
// after another, each waiting for the server's answer, and prints the rate.
//
//   node bench-client.js --url https://127.0.0.1:PORT/ --ca cacert.pem
//                        [--count 20000] [--payload 64]
const fs = require('fs');
const { io } = require('socket.io-client');

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
const count = Number(args.count || 20000);
const payload = JSON.stringify({ text: 'x'.repeat(Number(args.payload || 64)) });

const socket = io(args.url, {
  transports: ['websocket'],
  ca: fs.readFileSync(args.ca),
  reconnection: false,
});

function run(n) {
  return new Promise((resolve) => {
    let left = n;
    const onEcho = () => {
      left -= 1;
      if (left === 0) {
        socket.off('echo', onEcho);
        resolve();
      } else {
        socket.emit('echo', payload);
      }
    };
    socket.on('echo', onEcho);
    socket.emit('echo', payload);
  });
}

socket.on('connect_error', (err) => {
  process.stderr.write(`connect error: ${err.message}\n`);
  process.exit(1);
});
socket.on('connect', async () => {
  await run(Math.min(1000, count));  // warm-up
  const start = process.hrtime.bigint();
  await run(count);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  process.stdout.write(`${JSON.stringify({ count, seconds, perSecond: count / seconds })}\n`);
  socket.close();
  process.exit(0);
});
