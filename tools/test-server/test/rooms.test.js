'use strict';
// Random rooms formed from room.join alone: who shares a room, what
// room.getStatus reports while a room waits and once it is ready, the
// server's own players in the seats nobody took, the wait for players on the
// game-room channel, and the rooms a test scripts.
const test = require('node:test');
const assert = require('node:assert/strict');
const { Server } = require('./support');
const { Game } = require('../lib/game-rules');

let server;
test.before(async () => {
  server = new Server();
  await server.start();
});
test.after(() => server.stop());

// A fresh server memory and the random rooms' course for one test.
async function fresh(course) {
  await server.control('reset', {});
  await server.control('rooms', {
    roomWait: 60000, joinWait: 60000, fillerDelay: 0, turnWait: 60000, leadWait: 0, dealWait: 0, ...course,
  });
}

const join = (p, size) => server.call(p, 'room.join', { type: size - 2 });
const statusOf = async (p, roomId) => (await server.call(p, 'room.getStatus', { room_id: roomId })).responseMsg;

async function until(check, what, ms = 5000) {
  const end = Date.now() + ms;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// A game-room client of player `p` in room `roomId`.
async function channelOf(p, roomId) {
  const c = await server.client();
  Object.assign(c, { player: p, roomId });
  c.emit('join_room', { room_id: roomId, user_id: Number(p.user_id), access_token: p.access_token });
  return c;
}

function latest(c) { const r = c.records(); return r[r.length - 1]; }

test('players asking for one size share its open room until it is full; the last one makes it ready', async () => {
  await fresh();
  const [a, b, c, d, e] = await Promise.all(['Ann', 'Bob', 'Cid', 'Dee', 'Eve'].map((n) => server.player(n)));
  // Two players at nearly the same time land in one room.
  const [ja, jb] = await Promise.all([join(a, 3), join(b, 3)]);
  const room = ja.responseMsg.room_id;
  assert.equal(ja.responseCode, 1);
  assert.equal(jb.responseMsg.room_id, room);
  assert.notEqual((await join(d, 4)).responseMsg.room_id, room, 'another size, another room');

  const waiting = await statusOf(a, room);
  assert.equal(waiting.status, 0);
  assert.equal(waiting.total_players, 3);
  assert.equal(waiting.remaining_time, 60, 'the wait counts down in whole seconds');
  // In the order they came, which two requests at once do not fix.
  assert.deepEqual(waiting.room_user_list.map((u) => [u.user_id, u.name]).sort(),
    [[Number(a.user_id), 'Ann'], [Number(b.user_id), 'Bob']].sort());
  assert.equal((await join(a, 3)).responseMsg.room_id, room, 'asking again keeps the seat');
  assert.equal((await statusOf(a, room)).room_user_list.length, 2);

  assert.equal((await join(c, 3)).responseMsg.room_id, room);
  const full = await statusOf(b, room);
  assert.equal(full.status, 1, 'ready at once when full');
  assert.equal(full.remaining_time, 0);
  assert.equal(new Set(full.room_user_list.map((u) => u.room_user_id)).size, 3);
  assert.notEqual((await join(e, 3)).responseMsg.room_id, room, 'a full room takes nobody else');
});

test('only sizes 2 to 7 are formed', async () => {
  await fresh();
  const p = await server.player('Pat');
  for (const type of ['-1', '6', 'x', '1.5']) {
    const reply = await server.call(p, 'room.join', { type });
    assert.equal(reply.responseMsg, false, `type ${type} is refused`);
  }
  for (let size = 2; size <= 7; size++) {
    const reply = await join(p, size);
    assert.equal((await statusOf(p, reply.responseMsg.room_id)).total_players, size);
  }
});

test('when the wait ends the server\'s players take the empty seats and the room deals its seed', async () => {
  await fresh({ roomWait: 200, seed: 99 });
  const p = await server.player('Solo');
  const room = (await join(p, 5)).responseMsg.room_id;
  const waiting = await statusOf(p, room);
  assert.equal(waiting.status, 0);
  assert.equal(waiting.remaining_time, 1);
  const ready = await until(async () => { const s = await statusOf(p, room); return s.status === 1 && s; }, 'the start');
  assert.equal(ready.room_user_list.length, 1, 'the server\'s players are not room users');

  const c = await channelOf(p, room);
  await c.until((x) => x.records().length === 1, 'the deal');
  const deal = latest(c);
  const seats = deal.player_cards.map((s) => s.player_id);
  assert.equal(seats.length, 5);
  assert.ok(seats.includes(ready.room_user_list[0].room_user_id));
  assert.deepEqual(deal, new Game(seats, 99).current(), 'dealt with the seed');
  // Handed to the server, the seat plays with the others to the end.
  await server.control('fillers', { room_id: room, user_id: p.user_id });
  await c.until((x) => latest(x).game_over, 'the end of the game', 15000);
  assert.equal(latest(c).player_finished.length, 4);
  c.close();
});

test('the deal waits for the room\'s players on the channel, then plays the seats of those who did not come', async () => {
  await fresh({ joinWait: 300 });
  const [a, b] = await Promise.all([server.player('Here'), server.player('Late')]);
  const room = (await join(a, 2)).responseMsg.room_id;
  await join(b, 2);
  const here = await channelOf(a, room);
  const aId = (await statusOf(a, room)).room_user_list.find((u) => String(u.user_id) === a.user_id).room_user_id;
  await here.until((x) => x.records().length === 1, 'the deal after the join wait');

  // The server moves for the absent seat; the present one plays its own.
  let late = null;
  for (;;) {
    const r = latest(here);
    if (r.last_turn_room_player_id !== 0 && r.last_turn_room_player_id !== aId && !late) {
      late = await channelOf(b, room);
      await late.until((x) => x.records().length === 1, 'the latecomer\'s record');
    }
    if (late && r.current_turn_room_player_id !== aId) break;
    if (r.current_turn_room_player_id === aId) {
      const hand = r.player_cards.find((s) => s.player_id === aId).card_list;
      const led = r.show_result || r.cards_on_table.length === 0 ? 0 : r.cards_on_table[0].cardThrown.split('-')[1];
      const card = hand.find((x) => !led || x.split('-')[1] === led) || hand[0];
      here.emit('card_decision', { room_id: room, player_id: aId, card, access_token: a.access_token });
    }
    await here.until((x) => latest(x).response_id > r.response_id, 'the next move');
  }
  // The latecomer has the seat back: its own move is taken.
  const r = latest(here);
  const lateId = r.current_turn_room_player_id;
  const hand = r.player_cards.find((s) => s.player_id === lateId).card_list;
  const led = r.show_result || r.cards_on_table.length === 0 ? 0 : r.cards_on_table[0].cardThrown.split('-')[1];
  const card = hand.find((x) => !led || x.split('-')[1] === led) || hand[0];
  late.emit('card_decision', { room_id: room, player_id: lateId, card, access_token: b.access_token });
  await here.until((x) => latest(x).response_id > r.response_id, 'the latecomer\'s move');
  assert.equal(latest(here).last_turn_room_player_id, lateId);
  assert.equal(latest(here).card_played, card);
  assert.equal(late.of('move_refused').length, 0);
  here.close();
  late.close();
});

test('a player whose turn runs out is played by the server, and the game goes on to its end', async () => {
  await fresh({ turnWait: 150 });
  const p = await server.player('Idle');
  const room = (await join(p, 2)).responseMsg.room_id;
  await server.control('room', { room_id: room, fill: true });
  const c = await channelOf(p, room);
  const me = (await statusOf(p, room)).room_user_list[0].room_user_id;
  await c.until((x) => latest(x) && latest(x).game_over, 'the end of a game nobody plays', 20000);
  const mine = c.records().filter((r) => r.last_turn_room_player_id === me && r.card_played);
  assert.ok(mine.length > 0, 'the server played the idle seat');
  assert.equal(c.of('move_refused').length, 0);
  c.close();
});

test('a player\'s turn waits as a device counts it: the socket wait, and the round-over wait more when leading, '
  + 'after the deal\'s pause', async () => {
  const seen = new Map();
  // Two seats, the other the server's: the player's first turn leads
  // when the deal gives the player the ace of spades, else it follows the
  // server's player, who waits out the deal's pause first.
  for (let seed = 1; seed <= 12 && seen.size < 2; ++seed) {
    await fresh({ turnWait: 60000, leadWait: 2500, dealWait: 1000, seed });
    const p = await server.player(`Idle${seed}`);
    const room = (await join(p, 2)).responseMsg.room_id;
    await server.control('room', { room_id: room, fill: true });
    const c = await channelOf(p, room);
    const me = (await statusOf(p, room)).room_user_list[0].room_user_id;
    await c.until((x) => latest(x) && latest(x).current_turn_room_player_id === me, 'the player\'s turn');
    const r = latest(c);
    const leads = r.show_result || r.cards_on_table.length === 0;
    seen.set(leads, (await server.control(`game?room_id=${room}`)).turn_wait);
    c.close();
  }
  assert.deepEqual([...seen.keys()].sort(), [false, true], 'a leading and a following first turn');
  const follow = seen.get(false);
  const lead = seen.get(true);
  assert.ok(follow >= 60000 && follow < 60100, `following after the pause: the socket wait (${follow})`);
  assert.ok(lead > 62500 && lead <= 63500, `leading at the deal: its pause, then both waits (${lead})`);
});

test('scripted rooms: one held empty, one closed, one whose joins go unanswered, one filled at once', async (t) => {
  await fresh({ roomWait: 100 });
  const p = await server.player('Scripted');
  const pause = () => new Promise((r) => setTimeout(r, 300));

  await t.test('held', async () => {
    const room = (await join(p, 4)).responseMsg.room_id;
    await server.control('room', { room_id: room, hold: true });
    await pause();
    assert.equal((await statusOf(p, room)).status, 0, 'past its wait and still waiting');
    const other = await server.player('Other');
    assert.notEqual((await join(other, 4)).responseMsg.room_id, room, 'nobody else is seated there');
  });
  await t.test('closed', async () => {
    const room = (await join(p, 6)).responseMsg.room_id;
    await server.control('room', { room_id: room, status: 2 });
    await pause();
    assert.equal((await statusOf(p, room)).status, 2, 'its wait does not open it again');
  });
  await t.test('muted', async () => {
    const room = (await join(p, 3)).responseMsg.room_id;
    await server.control('room', { room_id: room, mute: true, fill: true });
    assert.equal((await statusOf(p, room)).status, 1);
    const c = await channelOf(p, room);
    await pause();
    assert.deepEqual(c.events.filter((e) => e.event !== 'welcome'), [], 'no deal, no refusal');
    c.close();
  });
  await t.test('filled', async () => {
    await server.control('rooms', { roomWait: 60000 });
    const room = (await join(p, 7)).responseMsg.room_id;
    await server.control('room', { room_id: room, fill: true });
    assert.equal((await statusOf(p, room)).status, 1, 'ready before its wait ends');
    const c = await channelOf(p, room);
    await c.until((x) => x.records().length === 1, 'the deal');
    assert.equal(latest(c).player_cards.length, 7);
    c.close();
  });
});

test('a held answer comes only once the test releases it, and a reset lets nothing stay held', async () => {
  await fresh();
  const p = await server.player('Held');
  const asked = async () => (await server.control('requests?method=room.join')).length;
  for (const end of ['release', 'reset']) {
    await server.control('script', { method: 'room.join', hold: true });
    const before = await asked();
    let reply = null;
    const joining = join(p, 4).then((r) => { reply = r; });
    await until(async () => (await asked()) > before, 'the request');
    await new Promise((r) => setTimeout(r, 200));
    assert.equal(reply, null, `held until the ${end}`);
    if (end === 'release') assert.equal((await server.control('release', { method: 'room.join' })).released, 1);
    else await server.control('reset', {});
    await joining;
    assert.notEqual(reply, null);
  }
  assert.equal((await server.control('release', { method: 'room.join' })).released, 0, 'nothing left');
});

test('a friends\' room nobody joins counts its wait down, then starts with the server\'s players', async () => {
  await fresh({ buddyWait: 60000 });
  const [host, f1, f2] = await Promise.all(['Hal', 'Fay', 'Fox'].map((n) => server.player(n)));
  const roomId = (await server.call(host, 'buddyRoom.start', { user_id_list: `${f1.user_id},${f2.user_id}` }))
    .responseMsg.room_id;
  const waiting = await statusOf(host, roomId);
  assert.equal(waiting.status, 0);
  assert.ok(waiting.remaining_time > 50 && waiting.remaining_time <= 60, `${waiting.remaining_time} s left`);

  // A short wait this time; the invitations stay unanswered.
  await fresh({ buddyWait: 200 });
  const [h2, g1, g2] = await Promise.all(['Hal', 'Fay', 'Fox'].map((n) => server.player(n)));
  const room2 = (await server.call(h2, 'buddyRoom.start', { user_id_list: `${g1.user_id},${g2.user_id}` }))
    .responseMsg.room_id;
  const started = await until(async () => {
    const st = await statusOf(h2, room2);
    return st.status === 1 && st;
  }, 'the friends\' room to start');
  assert.equal(started.remaining_time, 0);
  assert.equal(started.total_players, 3);
  // An invitation answered after the wait has expired.
  const note = (await server.call(g1, 'notification.get')).responseMsg;
  const invitation = JSON.stringify(note).match(/"room_user_id":(\d+)/);
  assert.ok(invitation, JSON.stringify(note));
  assert.equal((await server.call(g1, 'buddyRoom.respond', { room_user_id: invitation[1], type: 1 })).responseCode, 235);
});
