'use strict';
// The game-room channel on the default namespace. A room of the request
// interface (rest/) plays a real game (game-table.js); any other room id only
// relays: moves and requests go back to the room as records, and test
// commands play a scripted stream of messages.
//
// Access tokens: the token of user N is "token-N" (or, in a room of the
// request interface, the token it gave the player); anything else is refused
// with "join_refused" and the socket stays out of every room.
const gameTable = require('./game-table');
const { parseObject: parse } = require('./json-object');

function tokenFor(userId) {
  return `token-${userId}`;
}

const rooms = new Map(); // room id -> { nextResponseId }

function roomState(roomId) {
  if (!rooms.has(roomId)) rooms.set(roomId, { nextResponseId: 0 });
  return rooms.get(roomId);
}

function roomName(roomId) {
  return `room-${roomId}`;
}

// The channel's namespace once attached: the request interface announces to
// a room through it (a voice clip).
let channel = null;

function announce(roomId, event, value) {
  if (channel) channel.to(roomName(Number(roomId))).emit(event, JSON.stringify(value));
}

function attach(nsp) {
  channel = nsp;
  const tables = gameTable.attach(nsp);
  nsp.on('connection', (socket) => {
    // What the socket joined with; null until an accepted "join_room".
    socket.data.room = null;

    const joined = (msg) =>
      socket.data.room && msg && msg.access_token === socket.data.room.token &&
      Number(msg.room_id) === socket.data.room.roomId;

    socket.on('join_room', (text) => {
      const msg = parse(text);
      const gameRoom = msg && tables.roomOf(msg.room_id);
      if (!msg || !(msg.access_token === tokenFor(msg.user_id) || (gameRoom && gameTable.tokenAccepted(msg.user_id, msg.access_token)))) {
        socket.emit('join_refused', JSON.stringify({ reason: 'bad access token' }));
        return;
      }
      if (gameRoom) {
        tables.join(socket, gameRoom, msg);
        return;
      }
      const roomId = Number(msg.room_id);
      // A room nobody is in starts its numbering again.
      const members = nsp.adapter.rooms.get(roomName(roomId));
      if (!members || members.size === 0) rooms.delete(roomId);
      socket.data.room = { roomId, userId: msg.user_id, token: msg.access_token };
      socket.join(roomName(roomId));
      const state = roomState(roomId);
      socket.emit('card_played', JSON.stringify({
        response_id: state.nextResponseId++,
        round_id: 1,
        player_finished: [],
        player_cards: [],
        cards_on_table: [],
      }));
    });

    socket.on('card_decision', (text) => {
      const msg = parse(text);
      if (!joined(msg)) return;
      if (socket.data.room.game) return void tables.cardDecision(socket, msg);
      const state = roomState(socket.data.room.roomId);
      nsp.to(roomName(socket.data.room.roomId)).emit('card_played', JSON.stringify({
        response_id: state.nextResponseId++,
        last_turn_room_player_id: msg.player_id,
        card_played: msg.card,
        player_finished: [],
        player_cards: [],
        cards_on_table: [{ cardThrown: msg.card, playerId: msg.player_id }],
      }));
    });

    socket.on('request_card', (text) => {
      const msg = parse(text);
      if (!joined(msg)) return;
      if (socket.data.room.game) return void tables.requestCard(socket, msg);
      nsp.to(roomName(socket.data.room.roomId)).emit('request_card_received', JSON.stringify({
        request_player_id: msg.player_id,
        requested_to_player_id: msg.requested_player_id_id,
      }));
    });

    socket.on('player_left', (text) => {
      const msg = parse(text);
      if (!joined(msg)) return;
      if (socket.data.room.game) {
        tables.gone(socket, true);
        socket.leave(roomName(socket.data.room.roomId));
        socket.data.room = null;
        return;
      }
      socket.to(roomName(socket.data.room.roomId)).emit('player_disconnect',
        JSON.stringify({ player_id: msg.player_id }));
      socket.leave(roomName(socket.data.room.roomId));
      socket.data.room = null;
    });

    socket.on('message', (text) => {
      const msg = parse(text);
      if (!joined(msg)) return;
      if (String(msg.message).includes('badword')) {
        socket.emit('abusive_message', JSON.stringify({ message: msg.message }));
        return;
      }
      const isClip = String(msg.message).startsWith('https://');
      nsp.to(roomName(socket.data.room.roomId)).emit('new_message', JSON.stringify({
        player_id: msg.player_id,
        user_name: msg.user_name,
        message: msg.message,
        message_id: `m${Date.now()}`,
        chat_preference: msg.chat_preference,
        message_type: isClip ? 2 : 1,
      }));
    });

    socket.on('disconnect', () => {
      if (socket.data.room && socket.data.room.game) tables.gone(socket, false);
    });

    // Test command: {"room_id": N, "event": "card_played", "messages": [...]}
    // emits each message (a string as is, anything else as JSON text) to the
    // room, in order.
    socket.on('room_script', (text) => {
      const msg = parse(text);
      if (!msg || !Array.isArray(msg.messages)) return;
      const event = typeof msg.event === 'string' ? msg.event : 'card_played';
      for (const m of msg.messages) {
        nsp.to(roomName(Number(msg.room_id))).emit(event, typeof m === 'string' ? m : JSON.stringify(m));
      }
      socket.emit('room_script_done', String(msg.messages.length));
    });
  });
}

module.exports = { attach, tokenFor, announce };
