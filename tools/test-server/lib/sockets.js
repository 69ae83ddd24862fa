'use strict';
// socket.io namespaces of the test server: the default one and "/chat".
// Both echo events and obey test commands that make the connection
// misbehave in the ways a client has to survive.
const { Server } = require('socket.io');

// Stops the engine's heartbeat for one connection: no more pings, and no
// time-out of its own, so only the client can notice the silence.
function silence(conn) {
  clearTimeout(conn.pingIntervalTimer);
  clearTimeout(conn.pingTimeoutTimer);
  conn.pingTimeoutTimer = null;
  conn.schedulePing = () => {};
  conn.resetPingTimeout = () => {};
}

// The raw WebSocket under the connection (only the websocket transport is
// offered, so there always is one).
function rawSocket(socket) {
  return socket.conn.transport && socket.conn.transport.socket;
}

// A command is one string argument: "name" or "name:argument".
function runCommand(socket, text) {
  const [name, arg] = String(text).split(/:(.*)/s);
  switch (name) {
    case 'disconnect':
      return socket.disconnect(true);
    case 'close_abruptly':
      return rawSocket(socket).terminate();
    case 'malformed_event':
      // A socket.io EVENT whose JSON never ends.
      return socket.conn.write('2["echo", {"open": ');
    case 'malformed_packet':
      // Not an Engine.IO packet at all.
      return rawSocket(socket).send('zz not a packet');
    case 'silence':
      return silence(socket.conn);
    case 'burst': {
      const count = Number(arg) || 10;
      for (let i = 0; i < count; i++) socket.emit('burst', String(i));
      return undefined;
    }
    case 'object':
      // The argument as a JSON object instead of a string.
      return socket.emit('object', JSON.parse(arg || '{}'));
    case 'big':
      // One event whose text argument is that many bytes.
      return socket.emit('big', 'x'.repeat(Number(arg) || 0));
    case 'lone_surrogates': {
      // Texts cut inside an emoji, as JavaScript cuts them: lone halves of a
      // surrogate pair beside a whole pair, as a text and inside an object.
      const text = 'a\ud83db\udc00c\ud83d\ude00';
      socket.emit('lone_surrogates', text);
      return socket.emit('lone_surrogates', { text, inner: ['\ud83d'] });
    }
    case 'no_argument':
      return socket.emit('no_argument');
    case 'send':
      // socket.send: the "message" event.
      return socket.send(arg || '');
    default:
      return socket.emit('command_error', `unknown command ${name}`);
  }
}

function setUpNamespace(nsp) {
  nsp.on('connection', (socket) => {
    socket.emit('welcome', JSON.stringify({ namespace: nsp.name, query: socket.handshake.query }));
    socket.on('echo', (...args) => socket.emit('echo', ...args));
    socket.on('test_command', (text) => runCommand(socket, text));
  });
}

function attach(httpsServer, options) {
  const io = new Server(httpsServer, {
    transports: ['websocket'],
    pingInterval: options.pingInterval,
    pingTimeout: options.pingTimeout,
    serveClient: false,
  });
  setUpNamespace(io.of('/'));
  setUpNamespace(io.of('/chat'));
  // The game server's two channels.
  require('./game-room').attach(io.of('/'));
  require('./chat').attach(io.of('/chat'));
  return io;
}

module.exports = { attach };
