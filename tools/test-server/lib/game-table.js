'use strict';
// The game server's side of an online game: every room of the request
// interface (rest/state.js) that players join on the game-room channel plays
// a real game (rules in game-rules.js). Rooms the interface does not know
// keep the old relay behaviour of game-room.js.
//
// The course of a game:
//   - "join_room" {room_id, user_id, access_token}: the user must be one of
//     the room's players (room.join, buddyRoom.start/respond, or the control
//     route below) and the token theirs (or "token-<user id>"). When every
//     player of a full room has joined (empty seats taken by the server's own
//     filler players when the room asks for them), the server deals and sends
//     the first "card_played" (response id 0, no card, the holder of the ace
//     of spades to lead) to the room. A join while the game runs or after
//     its end (a rejoin) gets the latest record again, to that socket only,
//     under its own response id: the room's numbering does not move.
//   - "card_decision" {room_id, player_id, card, access_token} and
//     "request_card" {..., requested_player_id_id}: checked against the
//     sender's seat and the rules; a legal move is applied and its record sent
//     to the room ("request_card_received" first for a borrow carried out at
//     once; a borrow kept for the round's end is listed in that round's last
//     record as "request_affected_players"). A refused one changes nothing,
//     is logged and answered to the sender alone with "move_refused"
//     {event, reason} (a repeated record would be stale to the client's
//     reader; a rejoin resynchronises).
//   - A socket that drops mid-game, or sends "player_left", makes the room
//     hear "player_disconnect" {player_id}. A dropped player keeps the seat
//     and the game waits for them to rejoin; a player who left is played by
//     the server's filler from then on, so the others can finish.
//   - The last record of a game lists all but one player (the loser) in
//     "player_finished" and carries "game_over": true; later moves are refused.
//
// Control routes for tests (JSON in and out, beside those of rest/index.js):
//   POST /__game/game  {room_id?, seats: 2-7, users?: [user ids], fillers?: true,
//                       seed?: int, filler_delay?: ms (default 300)}
//        makes (or, with an existing room_id, sets up) a room: `users` are
//        added as its players (made when unknown, token "token-<id>"); with
//        `fillers` the seats no user takes are the server's own players from
//        the start. Reply: {room_id, seed, players: [{user_id, room_user_id,
//        filler}]}. Without a seed a random one is drawn (and reported).
//   GET  /__game/game?room_id=N   the game: seats, hands, table, turn,
//        finished, over, seed and every record sent, oldest first.
//   POST /__game/cut   {room_id, user_id, how?: "disconnect" | "close"}
//        drops that player's socket: "disconnect" closes it from the server's
//        side, "close" breaks the connection without a goodbye.
//   POST /__game/fillers {room_id, user_id}  the server plays that seat from now on.
const store = require('../rest/state');
const { Game, MIN_SEATS, MAX_SEATS } = require('./game-rules');

const DEFAULT_FILLER_DELAY = 300;

function roomName(roomId) { return `room-${roomId}`; }

function log(text) { process.stderr.write(`game: ${text}\n`); }

function randomSeed() { return Math.floor(Math.random() * 0x7fffffff); }

// The room's game set-up, made on first use: who sits where and how.
function setupOf(room) {
  if (!room.table) {
    // Not enumerable: the room itself is listed by /__game/state.
    Object.defineProperty(room, 'table', {
      value: { seed: undefined, fillers: false, fillerDelay: DEFAULT_FILLER_DELAY, fillerIds: [],
        autoplay: new Set(), sockets: new Map(), game: null, timer: null,
        // Random rooms: how long the deal waits for players who have not
        // joined on the channel, whether that wait is over, and who was
        // absent at the deal (the server plays them until they come).
        joinWait: undefined, joinWaitOver: false, joinTimer: null, absent: new Set(),
        // Random rooms: how long a player's turn lasts before the server
        // plays it, and how much longer when the player leads; the pauses
        // while a device deals and shows a round's result, and until when
        // the current one lasts (ms since the epoch).
        turnWait: undefined, leadWait: 0, dealWait: 0, pausedUntil: 0, turnTimer: null, turnTimerWait: 0 },
      enumerable: false,
    });
  }
  return room.table;
}

function roomPlayerIdOf(room, userId) {
  const id = room.roomUserIds[String(userId)];
  return id === undefined ? 0 : Number(id);
}

function tokenAccepted(userId, token) {
  if (token === `token-${userId}`) return true;
  const p = store.get().players.get(String(userId));
  return Boolean(p && p.access_token === token);
}

function playersOf(room) {
  const t = setupOf(room);
  const people = room.userIds.map((u) => ({ user_id: u, room_user_id: roomPlayerIdOf(room, u), filler: false }));
  const fillers = t.fillerIds.map((id) => ({ user_id: '0', room_user_id: id, filler: true }));
  return people.concat(fillers);
}

class GameTables {
  constructor(nsp) {
    this.nsp = nsp;
  }

  roomOf(roomId) { return store.get().rooms.get(Number(roomId)) || null; }

  // "join_room" for a room of the request interface. False when the socket
  // was refused.
  join(socket, room, msg) {
    const userId = String(msg.user_id);
    if (!room.userIds.includes(userId)) {
      socket.emit('join_refused', JSON.stringify({ reason: 'not a player of this room' }));
      log(`room ${room.id}: user ${userId} is not one of its players`);
      return false;
    }
    if (room.muted) {
      log(`room ${room.id}: the join of user ${userId} goes unanswered`);
      return true;
    }
    const t = setupOf(room);
    const roomPlayerId = roomPlayerIdOf(room, userId);
    socket.data.room = { roomId: room.id, userId, token: msg.access_token, roomPlayerId, game: true };
    socket.join(roomName(room.id));
    t.sockets.set(roomPlayerId, socket.id);
    if (t.game && t.absent.delete(roomPlayerId)) {
      // A player who came after the deal takes the seat back.
      t.autoplay.delete(roomPlayerId);
      log(`room ${room.id}: ${roomPlayerId} came after the deal and plays the seat`);
    }
    if (t.game) {
      socket.emit('card_played', JSON.stringify(t.game.current()));
      // Back in time: its turn lasts the usual wait again.
      this.scheduleTurnWait(room);
      return true;
    }
    this.startIfReady(room);
    return true;
  }

  startIfReady(room) {
    const t = setupOf(room);
    if (t.game) return;
    if (t.fillers) {
      while (room.userIds.length + t.fillerIds.length < room.size) t.fillerIds.push(store.get().nextRoomUserId++);
    }
    if (room.userIds.length + t.fillerIds.length < room.size) return;
    const connected = (u) => {
      const socketId = t.sockets.get(roomPlayerIdOf(room, u));
      return socketId && this.nsp.sockets.has(socketId);
    };
    const absent = room.userIds.filter((u) => !connected(u)).map((u) => roomPlayerIdOf(room, u));
    // Everybody, or (once a random room's join wait is over) somebody.
    if (absent.length && (!t.joinWaitOver || absent.length === room.userIds.length)) return;
    if (t.joinTimer) clearTimeout(t.joinTimer);
    t.joinTimer = null;
    if (t.seed === undefined) t.seed = randomSeed();
    const seats = room.userIds.map((u) => roomPlayerIdOf(room, u)).concat(t.fillerIds);
    t.game = new Game(seats, t.seed);
    for (const id of t.fillerIds) t.autoplay.add(id);
    for (const id of absent) {
      t.absent.add(id);
      t.autoplay.add(id);
    }
    if (absent.length) log(`room ${room.id}: ${absent.join(', ')} never joined; the server plays them`);
    room.status = 1;
    log(`room ${room.id}: dealt to ${seats.join(', ')} with seed ${t.seed}`);
    this.broadcast(room, 'card_played', t.game.current());
    this.scheduleFiller(room);
  }

  // A random room became ready (rest/random-rooms.js): the server's players
  // take the empty seats when `fill`, the deal waits `joinWait` ms for the
  // players to join on the channel, and a turn lasts `turnWait` ms
  // (`leadWait` more when the player leads).
  roomReady(room, { fill, joinWait, fillerDelay, seed, turnWait, leadWait, dealWait }) {
    const t = setupOf(room);
    if (t.game) return;
    if (fillerDelay !== undefined) t.fillerDelay = fillerDelay;
    if (turnWait !== undefined) t.turnWait = turnWait;
    if (leadWait !== undefined) t.leadWait = leadWait;
    if (dealWait !== undefined) t.dealWait = dealWait;
    if (seed !== undefined && t.seed === undefined) t.seed = seed;
    if (fill) {
      t.fillers = true;
      while (room.userIds.length + t.fillerIds.length < room.size) t.fillerIds.push(store.get().nextRoomUserId++);
    }
    if (joinWait !== undefined && !t.joinTimer) {
      t.joinWait = joinWait;
      t.joinTimer = setTimeout(() => {
        t.joinTimer = null;
        t.joinWaitOver = true;
        if (this.roomOf(room.id) === room) this.startIfReady(room);
      }, joinWait);
      t.joinTimer.unref();
    }
    this.startIfReady(room);
  }

  broadcast(room, event, value) {
    if (event === 'card_played') this.pauseForShow(room, value);
    this.nsp.to(roomName(room.id)).emit(event, JSON.stringify(value));
  }

  // A device deals the cards, and shows a round's result, before the next
  // move: the server's players and turns wait as long.
  pauseForShow(room, record) {
    const t = setupOf(room);
    let pause = 0;
    if (record.response_id === 0 && !record.card_played) pause = t.dealWait;
    else if (record.show_result || record.is_cut) pause = t.leadWait;
    if (pause > 0) t.pausedUntil = Math.max(t.pausedUntil, Date.now() + pause);
  }

  pauseLeft(room) { return Math.max(0, setupOf(room).pausedUntil - Date.now()); }

  // The seat of a joined socket, or 0 (with the refusal sent) when the
  // message does not come from a player of the running game.
  senderSeat(socket, event, msg) {
    const r = socket.data.room;
    const room = this.roomOf(r.roomId);
    const t = room && setupOf(room);
    const refuse = (reason) => {
      log(`room ${r.roomId}: ${event} from user ${r.userId} refused: ${reason}`);
      socket.emit('move_refused', JSON.stringify({ event, reason }));
      return null;
    };
    if (!t || !t.game) return refuse('the game has not started');
    if (Number(msg.player_id) !== r.roomPlayerId) return refuse(`player_id ${msg.player_id} is not the sender's`);
    if (t.autoplay.has(r.roomPlayerId)) return refuse('the seat is played by the server');
    return { room, t, refuse };
  }

  cardDecision(socket, msg) {
    const s = this.senderSeat(socket, 'card_decision', msg);
    if (!s) return;
    const result = s.t.game.play(socket.data.room.roomPlayerId, msg.card);
    if (result.ok === false) return void s.refuse(result.reason);
    this.broadcast(s.room, 'card_played', result);
    this.scheduleFiller(s.room);
  }

  requestCard(socket, msg) {
    const s = this.senderSeat(socket, 'request_card', msg);
    if (!s) return;
    const borrower = socket.data.room.roomPlayerId;
    const lender = Number(msg.requested_player_id_id);
    const result = s.t.game.borrow(borrower, lender);
    if (result.ok === false) return void s.refuse(result.reason);
    if (!result.now) {
      log(`room ${s.room.id}: ${borrower} asks for the cards of ${lender} at the round's end`);
      return;
    }
    this.broadcast(s.room, 'request_card_received', { request_player_id: borrower, requested_to_player_id: lender });
    this.broadcast(s.room, 'card_played', result.record);
    this.scheduleFiller(s.room);
  }

  // "player_left" (left: true) or a dropped socket.
  gone(socket, left) {
    const r = socket.data.room;
    const room = this.roomOf(r.roomId);
    if (!room) return;
    const t = setupOf(room);
    if (t.sockets.get(r.roomPlayerId) !== socket.id) return;  // an older socket of a rejoined player
    t.sockets.delete(r.roomPlayerId);
    if (!t.game || t.game.over) return;
    this.scheduleTurnWait(room);
    socket.to(roomName(room.id)).emit('player_disconnect', JSON.stringify({ player_id: r.roomPlayerId }));
    log(`room ${room.id}: ${r.roomPlayerId} ${left ? 'left' : 'dropped'}`);
    if (left) {
      t.autoplay.add(r.roomPlayerId);
      this.scheduleFiller(room);
    }
  }

  // The server's own player moves when the turn is a filler seat's, after
  // the room's delay, one move at a time. In a random room a player whose
  // turn runs out (the room's turn wait) is played by the server too, as a
  // device expects once its own clock has run out.
  scheduleFiller(room) {
    const t = setupOf(room);
    this.scheduleTurnWait(room);
    if (t.timer || !t.game || t.game.over || !t.autoplay.has(t.game.turn)) return;
    t.timer = setTimeout(() => {
      t.timer = null;
      if (this.roomOf(room.id) !== room || !t.game || t.game.over || !t.autoplay.has(t.game.turn)) return;
      const seat = t.game.turn;
      const result = t.game.play(seat, t.game.fillerCard(seat));
      if (result.ok === false) {
        log(`room ${room.id}: the filler of ${seat} found no move: ${result.reason}`);
        return;
      }
      this.broadcast(room, 'card_played', result);
      this.scheduleFiller(room);
    }, t.fillerDelay + this.pauseLeft(room));
  }

  scheduleTurnWait(room) {
    const t = setupOf(room);
    if (t.turnTimer) clearTimeout(t.turnTimer);
    t.turnTimer = null;
    t.turnTimerWait = 0;
    if (t.turnWait === undefined || !t.game || t.game.over || t.autoplay.has(t.game.turn)) return;
    const seat = t.game.turn;
    const record = t.game.nextResponseId;
    // A device gives a leading turn the round-over wait too; a player who
    // dropped out has the room's join wait to come back first.
    const turn = this.pauseLeft(room) + t.turnWait + (t.game.table.length === 0 ? t.leadWait : 0);
    const wait = t.sockets.has(seat) ? turn : Math.max(turn, t.joinWait || 0);
    t.turnTimerWait = wait;
    t.turnTimer = setTimeout(() => {
      t.turnTimer = null;
      t.turnTimerWait = 0;
      if (this.roomOf(room.id) !== room || !t.game || t.game.over) return;
      if (t.game.turn !== seat || t.game.nextResponseId !== record) return;
      const result = t.game.play(seat, t.game.fillerCard(seat));
      if (result.ok === false) return void log(`room ${room.id}: no move for the late ${seat}: ${result.reason}`);
      log(`room ${room.id}: the turn of ${seat} ran out; the server played ${result.card_played}`);
      this.broadcast(room, 'card_played', result);
      this.scheduleFiller(room);
    }, wait);
    t.turnTimer.unref();
  }

  // --- control routes ------------------------------------------------------------

  // Answers /__game/<what> when it is one of this module's; undefined otherwise.
  control(what, httpMethod, input, url) {
    if (what === 'game' && httpMethod === 'GET') return this.describe(Number(url.searchParams.get('room_id')));
    if (what === 'game') return this.setUp(input);
    if (what === 'cut') return this.cut(input);
    if (what === 'fillers') return this.takeOver(input);
    return undefined;
  }

  setUp(input) {
    const s = store.get();
    let room = input.room_id !== undefined ? s.rooms.get(Number(input.room_id)) : null;
    if (!room) {
      const size = Number(input.seats) || 4;
      if (size < MIN_SEATS || size > MAX_SEATS) return { error: `seats must be ${MIN_SEATS} to ${MAX_SEATS}` };
      const id = input.room_id !== undefined ? Number(input.room_id) : s.nextRoomId++;
      room = { id, size, userIds: [], roomUserIds: {}, status: 0, remaining_time: 30,
        socket_wait_time: 10.5, socket_round_over_wait_time: 2.5 };
      s.rooms.set(id, room);
    }
    const t = setupOf(room);
    if (t.game) return { error: 'the game has started' };
    for (const u of input.users || []) {
      const userId = String(u);
      if (!s.players.has(userId)) store.addPlayer({ user_id: userId, access_token: `token-${userId}` });
      if (!room.userIds.includes(userId)) {
        room.userIds.push(userId);
        room.roomUserIds[userId] = s.nextRoomUserId++;
      }
    }
    if (input.seed !== undefined) t.seed = Number(input.seed) >>> 0;
    if (t.seed === undefined) t.seed = randomSeed();
    if (input.filler_delay !== undefined) t.fillerDelay = Math.max(0, Number(input.filler_delay) || 0);
    if (input.fillers) {
      t.fillers = true;
      while (room.userIds.length + t.fillerIds.length < room.size) t.fillerIds.push(s.nextRoomUserId++);
    }
    if (room.userIds.length + t.fillerIds.length >= room.size) room.status = 1;
    // A room of fillers only starts at once.
    this.startIfReady(room);
    return { room_id: room.id, seed: t.seed, players: playersOf(room) };
  }

  describe(roomId) {
    const room = this.roomOf(roomId);
    if (!room) return { error: 'no such room' };
    const t = setupOf(room);
    const g = t.game;
    return {
      room_id: room.id, seed: t.seed, players: playersOf(room), started: Boolean(g),
      over: g ? g.over : false, turn: g ? g.turn : 0, round: g ? g.round : 0,
      finished: g ? g.finished : [], records: g ? g.records : [],
      // The wait (ms) before the server plays the current turn itself; 0 when it does not.
      turn_wait: t.turnTimerWait,
    };
  }

  cut(input) {
    const room = this.roomOf(input.room_id);
    if (!room) return { error: 'no such room' };
    const socketId = setupOf(room).sockets.get(roomPlayerIdOf(room, input.user_id));
    const socket = socketId && this.nsp.sockets.get(socketId);
    if (!socket) return { error: 'that player has no socket here' };
    if (input.how === 'close') socket.conn.transport.socket.terminate();
    else socket.disconnect(true);
    return { ok: true };
  }

  takeOver(input) {
    const room = this.roomOf(input.room_id);
    if (!room) return { error: 'no such room' };
    const id = roomPlayerIdOf(room, input.user_id);
    if (!id) return { error: 'not a player of this room' };
    setupOf(room).autoplay.add(id);
    this.scheduleFiller(room);
    return { ok: true };
  }
}

let tables = null;

function attach(nsp) {
  tables = new GameTables(nsp);
  require('../rest/random-rooms').setTables(tables);
  return tables;
}

// The control routes reach the tables through here (rest/index.js).
function control(what, httpMethod, input, url) {
  return tables ? tables.control(what, httpMethod, input, url) : undefined;
}

module.exports = { attach, control, tokenAccepted };
