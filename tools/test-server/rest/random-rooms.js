'use strict';
// Random rooms as the game server forms them from room.join alone: a player
// is seated in an open room of the asked size (the first that still has a
// seat), or opens one. A room is ready (status 1) once it is full, or when
// its wait ends: then the server's own players take the empty seats. Until
// then room.getStatus counts the wait down in "remaining_time". The game
// itself is played on the game-room channel (lib/game-table.js), which waits
// a while for the room's players to join there and plays the seats of those
// who never come.
//
// A player's turn there lasts a while (the room's socket wait, and its
// round-over wait on top when the player leads, as a device counts its
// clock): then the server plays it, as a device expects once its own clock
// ran out; a player who dropped out is given the join wait to come back
// first. After the deal and after each round the server pauses while a
// device shows them (the deal wait, the round-over wait) before anyone's
// next move counts. The defaults are options of the server (--room-wait,
// --join-wait, --filler-delay, --turn-wait, --lead-wait, --deal-wait, --seed)
// and can be changed by POST
// /__game/rooms. A test
// scripts one room through POST /__game/room: "status" and "remaining_time"
// stop its own course (the values stay as given), "fill" makes it ready at
// once with the server's players, "hold" keeps it waiting for ever, "mute"
// leaves its players' "join_room" unanswered.
//
// A friends' room (buddyRoom.start) waits for its invited players as long as
// "buddyWait" (30 s unless POST /__game/rooms says otherwise), counted down
// in "remaining_time" too; when it ends, the invitations nobody answered
// expire and the server's own players take the seats still empty.
const store = require('./state');

const MIN_SIZE = 2;
const MAX_SIZE = 7;

// What every new random room starts with; changed by the server's options.
const defaults = { roomWait: 5000, buddyWait: 30000, joinWait: 15000, fillerDelay: 300, turnWait: 10500, leadWait: 2500,
  dealWait: 8000, seed: undefined };

function configure(input) {
  for (const k of Object.keys(defaults)) {
    const given = input[k];
    if (given === undefined || given === null) continue;
    if (k === 'seed') defaults.seed = Number(given) >>> 0;
    else defaults[k] = Math.max(0, Number(given) || 0);
  }
  return { ...defaults };
}

// The game-table module fills and starts rooms; it registers itself here so
// that the two do not require each other.
let tables = null;
function setTables(t) { tables = t; }

function validSize(size) { return Number.isInteger(size) && size >= MIN_SIZE && size <= MAX_SIZE; }

function isOpen(room) {
  return room.random && room.status === 0 && room.userIds.length < room.size && !room.held;
}

// room.join: the room the player now sits in.
function seat(size, userId) {
  const s = store.get();
  const rooms = [...s.rooms.values()];
  // Asking again while waiting keeps the seat.
  let room = rooms.find((r) => r.random && r.status === 0 && r.size === size && r.userIds.includes(userId));
  if (!room) room = rooms.find((r) => isOpen(r) && r.size === size);
  if (!room) room = open(size);
  if (!room.userIds.includes(userId)) {
    room.userIds.push(userId);
    room.roomUserIds[userId] = s.nextRoomUserId++;
  }
  if (room.userIds.length >= room.size) ready(room, false);
  return room;
}

function open(size) {
  const s = store.get();
  const room = {
    id: s.nextRoomId++, size, userIds: [], roomUserIds: {}, status: 0, remaining_time: 0,
    socket_wait_time: 10.5, socket_round_over_wait_time: 2.5, random: true,
  };
  startCourse(room, defaults.roomWait, () => ready(room, true));
  s.rooms.set(room.id, room);
  return room;
}

// The room's wait of `wait` ms, then `end` unless the room started, went,
// is held or is scripted by then.
function startCourse(room, wait, end) {
  // Not listed by /__game/state: times and timers.
  Object.defineProperty(room, 'course', {
    value: { deadline: Date.now() + wait, timer: null, scripted: false, joinWait: defaults.joinWait,
      fillerDelay: defaults.fillerDelay, turnWait: defaults.turnWait, leadWait: defaults.leadWait, dealWait: defaults.dealWait,
      seed: defaults.seed },
    enumerable: false,
  });
  room.course.timer = setTimeout(() => {
    room.course.timer = null;
    if (store.get().rooms.get(room.id) === room && room.status === 0 && !room.held && !room.course.scripted) end();
  }, wait);
  room.course.timer.unref();
}

// buddyRoom.start made this friends' room: its wait for the invited players.
function buddyRoomOpened(room) {
  startCourse(room, defaults.buddyWait, () => {
    for (const inv of store.get().invitations.values()) {
      if (inv.roomId === room.id && inv.state === 'open') inv.state = 'expired';
    }
    ready(room, true);
  });
}

// The room starts: with the server's players in the empty seats when `fill`.
function ready(room, fill) {
  if (room.course && room.course.timer) {
    clearTimeout(room.course.timer);
    room.course.timer = null;
  }
  room.status = 1;
  room.remaining_time = 0;
  const c = room.course || {};
  if (tables) tables.roomReady(room, { fill, joinWait: c.joinWait, fillerDelay: c.fillerDelay, turnWait: c.turnWait,
    leadWait: c.leadWait, dealWait: c.dealWait, seed: c.seed });
}

// A friends' room (buddyRoom.start) is full: its game is played as a
// random room's, with no server players and the same turn and join waits.
function buddyRoomFull(room) {
  if (room.course && room.course.timer) {
    clearTimeout(room.course.timer);
    room.course.timer = null;
  }
  room.remaining_time = 0;
  if (tables) tables.roomReady(room, { fill: false, joinWait: defaults.joinWait, fillerDelay: defaults.fillerDelay,
    turnWait: defaults.turnWait, leadWait: defaults.leadWait, dealWait: defaults.dealWait, seed: defaults.seed });
}

// The seconds room.getStatus reports for a room still waiting.
function remainingSeconds(room) {
  if (!room.course || room.status !== 0 || room.held || room.course.scripted) return room.remaining_time;
  return Math.max(0, Math.ceil((room.course.deadline - Date.now()) / 1000));
}

// POST /__game/room on a random or friends' room: the test takes over its course.
function script(room, input) {
  if (!room.course) return;
  if (input.status !== undefined || input.remaining_time !== undefined) {
    room.course.scripted = true;
    if (room.course.timer) clearTimeout(room.course.timer);
    room.course.timer = null;
  }
  if (input.hold !== undefined) room.held = Boolean(input.hold);
  if (input.mute !== undefined) room.muted = Boolean(input.mute);
  if (input.fill) ready(room, true);
}

module.exports = {
  MIN_SIZE, MAX_SIZE, configure, setTables, validSize, seat, remainingSeconds, script, buddyRoomOpened, buddyRoomFull,
  defaults,
};
