'use strict';
// The game server's games, through real socket.io clients and the control
// routes: whole games checked record by record, refused moves, borrowing,
// players dropping out and rejoining.
const test = require('node:test');
const assert = require('node:assert/strict');
const { Server } = require('./support');

const suit = (code) => Number(code.split('-')[1]);
const roundEnds = (r) => r.show_result || r.is_cut;

// The cards `id` may play on the state of record `r`.
function legalIn(r, id) {
  const hand = r.player_cards.find((p) => p.player_id === id).card_list;
  if (roundEnds(r) || r.cards_on_table.length === 0) return hand;
  const led = suit(r.cards_on_table[0].cardThrown);
  const following = hand.filter((c) => suit(c) === led);
  return following.length ? following : hand;
}

// Checks a whole game's records: numbering, every card accounted for once
// after every move, each move by the player whose turn it was with a card it
// held and that followed suit when it could, and an end with one loser.
function checkGame(records, seats) {
  const folded = new Set();
  records.forEach((r, i) => {
    assert.equal(r.response_id, i, 'response ids count up from 0');
    assert.deepEqual(r.player_cards.map((p) => p.player_id), [...seats].sort((a, b) => a - b));
    const cards = r.player_cards.flatMap((p) => p.card_list).concat([...folded]);
    if (!r.is_cut) cards.push(...r.cards_on_table.map((t) => t.cardThrown));
    assert.equal(new Set(cards).size, 52, `record ${i}: no card twice`);
    assert.equal(cards.length, 52, `record ${i}: every card once`);
    if (r.is_cut) {
      const taker = r.player_cards.find((p) => p.player_id === r.current_turn_room_player_id).card_list;
      for (const t of r.cards_on_table) assert.ok(taker.includes(t.cardThrown), `record ${i}: the pile is the taker's`);
    }
    if (i > 0 && r.card_played) {
      const prev = records[i - 1];
      assert.equal(r.last_turn_room_player_id, prev.current_turn_room_player_id, `record ${i}: the mover had the turn`);
      const borrowed = (prev.request_affected_players || [])
        .filter((b) => b.request_from === r.last_turn_room_player_id).flatMap((b) => b.card_received);
      const allowed = legalIn(prev, r.last_turn_room_player_id).concat(borrowed);
      assert.ok(allowed.includes(r.card_played), `record ${i}: ${r.card_played} was a legal card`);
      assert.equal(r.cards_on_table[r.cards_on_table.length - 1].cardThrown, r.card_played);
    }
    if (r.show_result && !r.is_cut) for (const t of r.cards_on_table) folded.add(t.cardThrown);
  });
  const last = records[records.length - 1];
  assert.equal(last.game_over, true);
  assert.ok(records.slice(0, -1).every((r) => !r.game_over), 'only the last record ends the game');
  const stillHolding = last.player_cards.filter((p) => p.card_list.length > 0).map((p) => p.player_id);
  assert.ok(stillHolding.length <= 1, 'at most one player is left with cards');
  assert.deepEqual([...last.player_finished].sort(), seats.filter((id) => !stillHolding.includes(id)).sort(),
    'everybody else finished');
}

let server;
test.before(async () => {
  server = new Server();
  await server.start();
});
test.after(() => server.stop());

async function finishedGame(roomId) {
  for (let i = 0; i < 500; i++) {
    const game = await server.control(`game?room_id=${roomId}`);
    if (game.over) return game;
    await new Promise((r) => setTimeout(r, 10));
  }
  throw new Error(`room ${roomId} never finished`);
}

test('seeded games of fillers play to their end with consistent records and replay card for card', async (t) => {
  for (const seats of [2, 3, 4, 5, 6, 7]) {
    await t.test(`${seats} seats`, async () => {
      const runs = [];
      for (let run = 0; run < 2; run++) {
        const room = await server.control('game', { seats, fillers: true, seed: 1234 + seats, filler_delay: 0 });
        assert.equal(room.players.length, seats);
        assert.ok(room.players.every((p) => p.filler));
        const game = await finishedGame(room.room_id);
        const ids = room.players.map((p) => p.room_user_id);
        checkGame(game.records, ids);
        const first = game.records[0];
        assert.equal(first.card_played, '');
        const leader = first.player_cards.find((p) => p.card_list.includes('14-1')).player_id;
        assert.equal(first.current_turn_room_player_id, leader, 'the ace of spades leads');
        const dealt = first.player_cards.map((p) => p.card_list.length);
        assert.deepEqual(dealt, { 2: [26, 26], 3: [18, 17, 17], 4: [13, 13, 13, 13], 5: [11, 11, 10, 10, 10],
          6: [9, 9, 9, 9, 8, 8], 7: [8, 8, 8, 7, 7, 7, 7] }[seats]);
        // Room ids differ between the runs; the cards do not.
        runs.push(game.records.map((r) => [r.card_played, r.is_cut, r.show_result]));
      }
      assert.deepEqual(runs[0], runs[1], 'the same seed plays the same game');
    });
  }
});

test('many seeds: every game ends and its records hold', async () => {
  for (let seed = 1; seed <= 30; seed++) {
    const seats = 2 + (seed % 6);
    const room = await server.control('game', { seats, fillers: true, seed, filler_delay: 0 });
    const game = await finishedGame(room.room_id);
    checkGame(game.records, room.players.map((p) => p.room_user_id));
  }
});

// A room of human players, all joined; `clients[k]` is the user users[k].
async function joinedRoom(users, extra = {}) {
  const room = await server.control('game', { seats: users.length, users, seed: 77, ...extra });
  const clients = [];
  for (const u of users) {
    const c = await server.client();
    c.user = u;
    c.roomPlayerId = room.players.find((p) => p.user_id === String(u)).room_user_id;
    c.roomId = room.room_id;
    clients.push(c);
  }
  for (const c of clients) join(c);
  await Promise.all(clients.map((c) => c.until((x) => x.records().length >= 1, 'the deal')));
  return { room, clients };
}

function join(c) {
  c.emit('join_room', { room_id: c.roomId, user_id: c.user, access_token: `token-${c.user}` });
}

function play(c, card) {
  c.emit('card_decision', { room_id: c.roomId, player_id: c.roomPlayerId, card, access_token: `token-${c.user}` });
}

function latest(c) { const r = c.records(); return r[r.length - 1]; }
function handOf(r, id) { return r.player_cards.find((p) => p.player_id === id).card_list; }
function holder(clients, r) { return clients.find((c) => c.roomPlayerId === r.current_turn_room_player_id); }

test('the deal waits for every player, and only players of the room may join', async () => {
  const room = await server.control('game', { seats: 2, users: [501, 502], seed: 5 });
  const first = await server.client();
  first.roomId = room.room_id;
  first.user = 501;
  join(first);
  const stranger = await server.client();
  stranger.emit('join_room', { room_id: room.room_id, user_id: 503, access_token: 'token-503' });
  const forger = await server.client();
  forger.emit('join_room', { room_id: room.room_id, user_id: 502, access_token: 'token-501' });
  await stranger.until((c) => c.of('join_refused').length === 1, 'the stranger refused');
  await forger.until((c) => c.of('join_refused').length === 1, 'the forged token refused');
  assert.equal(first.records().length, 0, 'no deal with one of two players');
  const second = await server.client();
  second.roomId = room.room_id;
  second.user = 502;
  join(second);
  await first.until((c) => c.records().length === 1, 'the deal');
  await second.until((c) => c.records().length === 1, 'the deal');
  assert.deepEqual(first.records()[0], second.records()[0]);
  assert.equal(stranger.records().length + forger.records().length, 0);
  for (const c of [first, second, stranger, forger]) c.close();
});

test('illegal moves are refused to the sender and change nothing', async () => {
  const { room, clients } = await joinedRoom([601, 602]);
  const deal = latest(clients[0]);
  const leader = holder(clients, deal);
  const other = clients.find((c) => c !== leader);
  const otherHand = handOf(deal, other.roomPlayerId);
  const cases = [
    ['out of turn', other, () => play(other, otherHand[0]), /not the turn/],
    ['a card of another hand', leader, () => play(leader, otherHand[0]), /not in the hand/],
    ['no card at all', leader, () => play(leader, '15-7'), /not a card/],
    ['another seat\'s player id', leader, () => leader.emit('card_decision',
      { room_id: room.room_id, player_id: other.roomPlayerId, card: otherHand[0], access_token: `token-${leader.user}` }),
    /not the sender's/],
  ];
  for (const [name, sender, move, reason] of cases) {
    const before = sender.of('move_refused').length;
    move();
    await sender.until((c) => c.of('move_refused').length === before + 1, name);
    assert.match(sender.of('move_refused')[before].reason, reason, name);
  }
  // The leader leads a spade; the other, holding spades, may not discard.
  const lead = handOf(deal, leader.roomPlayerId).find((c) => suit(c) === 1);
  play(leader, lead);
  await other.until((c) => c.records().length === 2, 'the lead');
  const afterLead = latest(other);
  const spades = handOf(afterLead, other.roomPlayerId).filter((c) => suit(c) === 1);
  const offSuit = handOf(afterLead, other.roomPlayerId).find((c) => suit(c) !== 1);
  assert.ok(spades.length && offSuit, 'the seed gives the follower spades and another suit');
  play(other, offSuit);
  await other.until((c) => c.of('move_refused').length === 2, 'the refused discard');
  assert.match(other.of('move_refused')[1].reason, /follow/);
  play(other, spades[0]);
  await leader.until((c) => c.records().length === 3, 'the follow');
  assert.equal(latest(leader).card_played, spades[0]);
  const game = await server.control(`game?room_id=${room.room_id}`);
  assert.equal(game.records.length, 3, 'nothing refused was recorded');
  assert.deepEqual(clients[0].records(), clients[1].records(), 'both saw the same records');
  assert.equal(leader.of('move_refused').length, 3, 'refusals go to the sender alone');
  for (const c of clients) c.close();
});

test('a dropped player is announced, rejoins with the current record and plays on', async () => {
  const { room, clients } = await joinedRoom([701, 702, 703]);
  const [a, b] = clients;
  // One legal move so the current record is not the deal.
  const mover = holder(clients, latest(a));
  play(mover, legalIn(latest(a), mover.roomPlayerId)[0]);
  await a.until((c) => c.records().length === 2, 'the first move');

  for (const how of ['disconnect', 'close']) {
    const heard = a.of('player_disconnect').length;
    await server.control('cut', { room_id: room.room_id, user_id: b.user, how });
    await a.until((c) => c.of('player_disconnect').length === heard + 1, `the notice after ${how}`);
    assert.deepEqual(a.of('player_disconnect')[heard], { player_id: b.roomPlayerId });
    const back = await server.client();
    Object.assign(back, { user: b.user, roomId: b.roomId, roomPlayerId: b.roomPlayerId });
    join(back);
    await back.until((c) => c.records().length === 1, 'the rejoin reply');
    assert.deepEqual(back.records()[0], latest(a), 'the rejoin gets the current record, same response id');
    clients[1] = back;
    b.socket = back.socket;
    b.events = back.events;
  }
  // The game goes on with the rejoined socket.
  const next = holder(clients, latest(a));
  const count = a.records().length;
  play(next, legalIn(latest(a), next.roomPlayerId)[0]);
  await a.until((c) => c.records().length === count + 1, 'the move after the rejoin');
  await clients[1].until((c) => latest(c).response_id === latest(a).response_id, 'the rejoined player sees it');
  for (const c of clients) c.close();
});

test('a player who leaves is announced and the server plays the seat to the end', async () => {
  const { room, clients } = await joinedRoom([801, 802], { filler_delay: 0 });
  const [a, b] = clients;
  b.emit('player_left', { room_id: room.room_id, player_id: b.roomPlayerId, access_token: `token-${b.user}` });
  await a.until((c) => c.of('player_disconnect').length === 1, 'the leave notice');
  assert.equal(b.of('player_disconnect').length, 0, 'the leaver is not told about itself');
  // a plays whatever is legal whenever it is its turn; b's seat plays itself.
  while (!latest(a).game_over) {
    const r = latest(a);
    if (r.current_turn_room_player_id === a.roomPlayerId) play(a, legalIn(r, a.roomPlayerId)[0]);
    await a.until((c) => latest(c).response_id > r.response_id, 'the next record');
  }
  checkGame(a.records(), [a.roomPlayerId, b.roomPlayerId]);
  for (const c of clients) c.close();
});

function ask(c, lender) {
  c.emit('request_card', { room_id: c.roomId, player_id: c.roomPlayerId, requested_player_id_id: lender.roomPlayerId,
    access_token: `token-${c.user}` });
}

test('borrowing: at once on the borrower\'s turn, at the round\'s end otherwise, refused against the rules', async () => {
  const { clients } = await joinedRoom([901, 902, 903, 904]);
  const bySeat = [...clients].sort((x, y) => x.roomPlayerId - y.roomPlayerId);
  const next = (c, step = 1) => bySeat[(bySeat.indexOf(c) + step) % 4];
  const leader = holder(clients, latest(clients[0]));

  // Not a neighbour: the seat across the table.
  ask(leader, next(leader, 2));
  await leader.until((c) => c.of('move_refused').length === 1, 'the refusal');
  assert.match(leader.of('move_refused')[0].reason, /neighbour/);

  // The leader leads; the seat after it asks, out of turn, for the cards of
  // the seat after itself: kept for the round's end.
  play(leader, legalIn(latest(leader), leader.roomPlayerId)[0]);
  await leader.until((c) => c.records().length === 2, 'the lead');
  const second = next(leader);
  const third = next(leader, 2);
  const fourth = next(leader, 3);
  ask(fourth, third);   // out of turn with a card on the table: kept for the round's end
  // The borrower whose turn it is takes its neighbour's hand at once.
  const before = latest(leader);
  const secondsHand = handOf(before, second.roomPlayerId);
  ask(second, leader);
  await second.until((c) => c.of('request_card_received').length === 1 && c.records().length === 3, 'the borrow');
  assert.deepEqual(second.of('request_card_received')[0],
    { request_player_id: second.roomPlayerId, requested_to_player_id: leader.roomPlayerId });
  const afterBorrow = latest(second);
  assert.equal(afterBorrow.card_played, '');
  assert.deepEqual(afterBorrow.player_finished, [leader.roomPlayerId], 'the lender finishes at once');
  assert.equal(handOf(afterBorrow, leader.roomPlayerId).length, 0);
  assert.equal(handOf(afterBorrow, second.roomPlayerId).length, secondsHand.length + 12);
  assert.equal(afterBorrow.cards_on_table[0].playerId, second.roomPlayerId, 'the lender\'s card counts as the borrower\'s');
  assert.equal(afterBorrow.current_turn_room_player_id, second.roomPlayerId);

  // Play out the round: the queued request is listed in its last record.
  while (!roundEnds(latest(second))) {
    const r = latest(second);
    const mover = holder(clients, r);
    play(mover, legalIn(r, mover.roomPlayerId)[0]);
    await second.until((c) => latest(c).response_id > r.response_id, 'the next record');
  }
  const end = latest(second);
  const thirdsHand = handOf(end, third.roomPlayerId);
  if (end.current_turn_room_player_id === third.roomPlayerId || thirdsHand.length === 0) {
    assert.equal(end.request_affected_players, undefined, 'no borrow against the next leader');
  } else {
    assert.deepEqual(end.request_affected_players,
      [{ request_from: fourth.roomPlayerId, requested_to: third.roomPlayerId, card_received: thirdsHand }]);
    const game = await server.control(`game?room_id=${fourth.roomId}`);
    assert.ok(game.finished.includes(third.roomPlayerId), 'the lender finishes after the round');
  }
  for (const c of clients) c.close();
});

test('no borrowing with two players left', async () => {
  const { clients } = await joinedRoom([951, 952]);
  const leader = holder(clients, latest(clients[0]));
  const other = clients.find((c) => c !== leader);
  ask(leader, other);
  await leader.until((c) => c.of('move_refused').length === 1, 'the refusal');
  assert.match(leader.of('move_refused')[0].reason, /two players/);
  for (const c of clients) c.close();
});

test('malformed messages change nothing and the game goes on', async () => {
  const { room, clients } = await joinedRoom([961, 962]);
  const leader = holder(clients, latest(clients[0]));
  const token = `token-${leader.user}`;
  const garbage = [
    ['card_decision', 'not json'],
    ['card_decision', 42],
    ['card_decision', '[1,2]'],
    ['card_decision', JSON.stringify({ room_id: room.room_id, player_id: leader.roomPlayerId, card: 7, access_token: token })],
    ['card_decision', JSON.stringify({ room_id: room.room_id, player_id: leader.roomPlayerId, access_token: token })],
    ['request_card', JSON.stringify({ room_id: room.room_id, player_id: leader.roomPlayerId,
      requested_player_id_id: 'everyone', access_token: token })],
    ['join_room', JSON.stringify({ room_id: room.room_id })],
    ['player_left', '{'],
  ];
  for (const [event, arg] of garbage) leader.socket.emit(event, arg);
  play(leader, legalIn(latest(leader), leader.roomPlayerId)[0]);
  await clients[1].until((c) => c.records().length === 2, 'the move after the garbage');
  const game = await server.control(`game?room_id=${room.room_id}`);
  assert.equal(game.records.length, 2, 'only the real move was recorded');
  assert.equal(leader.of('move_refused').length, 3, 'the parsed but wrong moves are answered');
  assert.equal(clients[1].of('player_disconnect').length, 0);
  for (const c of clients) c.close();
});
