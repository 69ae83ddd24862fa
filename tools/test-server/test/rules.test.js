'use strict';
// The game rules on small hand-made tables: which borrows run at a round's
// end and in which order, and what a borrow at once does to the turn.
const test = require('node:test');
const assert = require('node:assert/strict');
const { Game, idOf } = require('../lib/game-rules');

// Four seats, room ids 10, 20, 30, 40 (the ring goes that way), with the
// given hands and seat `leader` to lead a fresh round.
function table(hands, leader) {
  const g = new Game([10, 20, 30, 40], 1);
  g.records = [];
  g.nextResponseId = 0;
  for (const [id, codes] of Object.entries(hands)) g.hands.set(Number(id), codes.map(idOf));
  g.startRound(leader);
  return g;
}

const HANDS = {
  10: ['2-1', '3-2', '4-2'],
  20: ['14-1', '5-2', '6-2'],
  30: ['3-1', '7-2', '8-2'],
  40: ['4-1', '9-2', '10-2'],
};

function run(g, steps) {
  for (const [what, a, b] of steps) {
    const result = what === 'play' ? g.play(a, b) : g.borrow(a, b);
    assert.notEqual(result.ok, false, `${what} ${a} ${b}: ${result.reason}`);
  }
  return g.current();
}

const pairs = (record) => (record.request_affected_players || []).map((r) => [r.request_from, r.requested_to]);

test('borrows waiting for the round\'s end run in the order the table runs them', async (t) => {
  const cases = [
    {
      name: 'the next leader\'s own request first; a request against the next leader is dropped',
      steps: [['play', 10, '2-1'], ['ask', 30, 40], ['ask', 10, 20], ['play', 20, '14-1'], ['ask', 20, 30],
        ['play', 30, '3-1'], ['play', 40, '4-1']],
      leader: 20, expected: [[20, 30]],
    },
    {
      name: 'a seat that takes cards earlier in the run does not lend later',
      hands: { ...HANDS, 10: ['14-1', '3-2', '4-2'], 20: ['2-1', '5-2', '6-2'] },
      steps: [['play', 10, '14-1'], ['ask', 30, 40], ['play', 20, '2-1'], ['ask', 20, 30],
        ['play', 30, '3-1'], ['play', 40, '4-1']],
      leader: 10, expected: [[30, 40]],
    },
    {
      name: 'a seat that lent earlier in the run does not borrow later',
      steps: [['play', 10, '2-1'], ['ask', 10, 40], ['ask', 40, 30], ['play', 20, '14-1'],
        ['play', 30, '3-1'], ['play', 40, '4-1']],
      leader: 20, expected: [[10, 40]],
    },
  ];
  for (const c of cases) {
    await t.test(c.name, () => {
      const g = table(c.hands || HANDS, 10);
      const end = run(g, c.steps);
      assert.equal(end.show_result, true);
      assert.equal(end.current_turn_room_player_id, c.leader);
      assert.deepEqual(pairs(end), c.expected);
      // Carried out after the record: lenders empty and finished, borrowers hold their cards.
      for (const [borrower, lender] of c.expected) {
        assert.equal(g.hands.get(lender).length, 0);
        assert.ok(g.finished.includes(lender));
        const lent = end.request_affected_players.find((r) => r.requested_to === lender).card_received;
        assert.deepEqual(lent, end.player_cards.find((p) => p.player_id === lender).card_list);
        assert.equal(g.hands.get(borrower).length,
          end.player_cards.find((p) => p.player_id === borrower).card_list.length + lent.length);
      }
      assert.equal(g.turn, c.leader);
    });
  }
});

test('a borrow at once from the seat that was to lead hands the lead to the borrower', () => {
  const g = table(HANDS, 20);
  const before = g.hands.get(10).length;
  const result = g.borrow(10, 20);
  assert.equal(result.now, true);
  assert.equal(result.record.current_turn_room_player_id, 10);
  assert.deepEqual(result.record.player_finished, [20]);
  assert.equal(g.hands.get(10).length, before + 3);
  assert.equal(g.play(20, '5-2').ok, false, 'the lender plays no more');
  // The round is played by the three who are left.
  run(g, [['play', 10, '14-1'], ['play', 30, '3-1']]);
  const end = run(g, [['play', 40, '4-1']]);
  assert.equal(end.show_result, true);
  assert.equal(end.cards_on_table.length, 3);
});

test('a fold-away won by a player without cards gives the lead to the next player holding some', () => {
  const g = table({ 10: ['2-1', '3-2'], 20: ['14-1'], 30: ['3-1', '7-2'], 40: ['4-1', '9-2'] }, 10);
  const end = run(g, [['play', 10, '2-1'], ['play', 20, '14-1'], ['play', 30, '3-1'], ['play', 40, '4-1']]);
  assert.deepEqual(end.player_finished, [20]);
  assert.equal(end.current_turn_room_player_id, 30);
});

test('a cut gives the pile to the highest card of the led suit, and the game ends with one player holding cards', () => {
  const g = new Game([10, 20], 1);
  g.hands.set(10, [idOf('5-1')]);
  g.hands.set(20, [idOf('9-3'), idOf('2-2')]);
  g.finished = [];
  g.startRound(10);
  const cut = run(g, [['play', 10, '5-1'], ['play', 20, '9-3']]);
  assert.equal(cut.is_cut, true);
  assert.equal(cut.current_turn_room_player_id, 10, 'the taker leads');
  assert.deepEqual(cut.player_cards.find((p) => p.player_id === 10).card_list, ['5-1', '9-3']);
  assert.equal(cut.game_over, undefined);
  run(g, [['play', 10, '5-1']]);
  const end = run(g, [['play', 20, '2-2']]);
  assert.equal(end.is_cut, true);
  assert.equal(end.game_over, true);
  assert.deepEqual(end.player_finished, [20]);
  assert.equal(g.play(10, '5-1').ok, false, 'nothing after the end');
});
