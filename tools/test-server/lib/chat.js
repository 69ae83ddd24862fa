'use strict';
// The chat channel under "/chat": "join_chat" with the user's id and token,
// one-to-one "message" relayed to the receiver as "chatUser_<id>" and
// confirmed to the sender with "message_sent"; a text holding "badword" is
// refused with "abusive_message". Ids travel as JSON numbers (whole numbers,
// possibly written with ".0"). Test commands: "chat_script" (below) and
// "chat_delay" {"ms": N}, which holds the next message back N ms.
//
// Access tokens: the token of user N is "token-N", or the one the game
// server's interface (rest/) gave that player.
const { tokenFor } = require('./game-room');
const { parseObject: parse } = require('./json-object');

// "token-N", or the token the game server's interface gave player N.
function tokenFits(id, token) {
  const player = require('../rest/state').get().players.get(String(id));
  return token === tokenFor(id) || Boolean(player && token && player.access_token === token);
}

let nextMessageId = 1;
// Test command "chat_delay" {"ms": N}: the next message is relayed and
// confirmed N ms late (a slow server).
let nextDelay = 0;

function attach(nsp) {
  nsp.on('connection', (socket) => {
    socket.data.chatUser = null;

    socket.on('join_chat', (text) => {
      const msg = parse(text);
      const id = msg && Number(msg.user_id);
      if (!msg || !Number.isFinite(id) || !tokenFits(id, msg.access_token)) {
        socket.emit('join_refused', JSON.stringify({ reason: 'bad access token' }));
        return;
      }
      socket.data.chatUser = id;
      socket.join(`user-${id}`);
      socket.emit('chat_joined', JSON.stringify({ user_id: id, joined_with: String(text) }));
    });

    socket.on('message', (text) => {
      const msg = parse(text);
      const sender = socket.data.chatUser;
      if (!msg || sender === null || Number(msg.sender_id) !== sender || !tokenFits(sender, msg.access_token)) {
        socket.emit('chat_refused', JSON.stringify({ reason: 'not joined' }));
        return;
      }
      const receiver = Number(msg.receiver_id);
      if (String(msg.message).includes('badword')) {
        socket.emit('abusive_message', JSON.stringify({ user_id: sender, message: msg.message }));
        return;
      }
      const out = JSON.stringify({
        user_id: sender,
        receiver_id: receiver,
        message: msg.message,
        message_id: `c${nextMessageId++}`,
      });
      const deliver = () => {
        nsp.to(`user-${receiver}`).emit(`chatUser_${receiver}`, out);
        socket.emit('message_sent', out);
      };
      const delay = nextDelay;
      nextDelay = 0;
      if (delay > 0) setTimeout(deliver, delay);
      else deliver();
    });

    socket.on('chat_delay', (text) => {
      const msg = parse(text);
      nextDelay = msg ? Math.max(0, Number(msg.ms) || 0) : 0;
      socket.emit('chat_delay_set', '1');
    });

    // Test command: {"user_id": N, "event": name, "data": text} sends the
    // event to that user's sockets (a message from a stranger, a forged one).
    socket.on('chat_script', (text) => {
      const msg = parse(text);
      if (!msg) return;
      nsp.to(`user-${Number(msg.user_id)}`).emit(String(msg.event), String(msg.data));
      socket.emit('chat_script_done', '1');
    });
  });
}

module.exports = { attach };
