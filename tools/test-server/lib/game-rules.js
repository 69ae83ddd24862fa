'use strict';
// The rules of one online game as the table plays them, kept apart from the
// sockets: a seeded deal, whose turn it is, which cards may be played, the
// end of a round (folded away or cut), borrowing a neighbour's whole hand,
// who finishes in which order, and the "card_played" record after every
// change. Nothing here throws on a bad move: every method returns
// { ok: false, reason } for a refusal and leaves the game as it was.
//
// Cards are ids 1 to 52 (number + 13 x suit - 14); on the wire "number-suit".

const PACK = 52;
const ACE_OF_SPADES = 13;
const MIN_SEATS = 2;
const MAX_SEATS = 7;

function suitOf(id) { return Math.ceil(id / 13); }
function numberOf(id) { return ((id - 1) % 13) + 2; }
function codeOf(id) { return `${numberOf(id)}-${suitOf(id)}`; }

// The card id of a wire code, or 0 when the text names no card.
function idOf(code) {
  const m = /^(\d{1,2})-(\d)$/.exec(typeof code === 'string' ? code : '');
  if (!m) return 0;
  const number = Number(m[1]);
  const suit = Number(m[2]);
  if (number < 2 || number > 14 || suit < 1 || suit > 4) return 0;
  return number + 13 * suit - 14;
}

// A small seeded generator (mulberry32): the same seed deals the same game
// and lets the filler players choose the same cards.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function refuse(reason) { return { ok: false, reason }; }

class Game {
  // roomPlayerIds: the seats' room player ids (2 to 7); seat order is their
  // ascending order, and the ring goes that way round.
  constructor(roomPlayerIds, seed) {
    const ids = [...new Set(roomPlayerIds.map(Number))].sort((a, b) => a - b);
    if (ids.length < MIN_SEATS || ids.length > MAX_SEATS) {
      throw new Error(`a game needs ${MIN_SEATS} to ${MAX_SEATS} players`);
    }
    this.seed = seed >>> 0;
    this.rand = random(this.seed);
    this.seats = ids;
    this.hands = new Map(ids.map((id) => [id, []]));
    this.table = [];            // [{ card, owner }] of the current round, in play order
    this.folded = [];           // cards that left the game
    this.finished = [];         // room player ids in finishing order
    this.queued = [];           // borrows waiting for the round's end: { borrower, lender }
    this.round = 1;
    this.roundStart = 0;        // who led the current round
    this.turn = 0;              // who moves next
    this.toPlay = new Set();    // who still plays in this round
    this.over = false;
    this.nextResponseId = 0;
    this.records = [];          // every record sent, oldest first
    this.deal();
  }

  // Fisher-Yates with the seeded generator, then round the table from the
  // first seat, like the device's dealer.
  deal() {
    const pack = Array.from({ length: PACK }, (_, i) => i + 1);
    for (let i = pack.length - 1; i > 0; i--) {
      const j = Math.floor(this.rand() * (i + 1));
      [pack[i], pack[j]] = [pack[j], pack[i]];
    }
    pack.forEach((card, k) => this.hands.get(this.seats[k % this.seats.length]).push(card));
    const leader = this.seats.find((id) => this.hands.get(id).includes(ACE_OF_SPADES));
    this.startRound(leader);
    return this.emit({ last: 0, card: 0 });
  }

  isSeat(id) { return this.hands.has(id); }
  isFinished(id) { return this.finished.includes(id); }
  playing() { return this.seats.filter((id) => !this.isFinished(id)); }

  // The seat after `id` in the ring among those that `keep` accepts.
  nextAfter(id, keep) {
    const start = this.seats.indexOf(id);
    for (let step = 1; step <= this.seats.length; step++) {
      const candidate = this.seats[(start + step) % this.seats.length];
      if (keep(candidate)) return candidate;
    }
    return 0;
  }

  startRound(leader) {
    this.table = [];
    this.queued = [];
    this.roundStart = leader;
    this.turn = leader;
    this.toPlay = new Set(this.playing().filter((id) => this.hands.get(id).length > 0));
  }

  // The cards `id` may play now.
  legalCards(id) {
    const hand = this.hands.get(id) || [];
    if (this.table.length === 0) return [...hand];
    const led = suitOf(this.table[0].card);
    const following = hand.filter((c) => suitOf(c) === led);
    return following.length ? following : [...hand];
  }

  play(id, code) {
    if (this.over) return refuse('the game is over');
    if (!this.isSeat(id)) return refuse(`room player ${id} has no seat here`);
    if (id !== this.turn) return refuse(`not the turn of ${id} (the turn is ${this.turn}'s)`);
    const card = idOf(code);
    if (!card) return refuse(`"${code}" is not a card`);
    const hand = this.hands.get(id);
    if (!hand.includes(card)) return refuse(`${code} is not in the hand of ${id}`);
    if (!this.legalCards(id).includes(card)) return refuse(`${code} does not follow the led suit`);

    hand.splice(hand.indexOf(card), 1);
    this.table.push({ card, owner: id });
    this.toPlay.delete(id);
    const led = suitOf(this.table[0].card);
    if (suitOf(card) !== led) return this.endRound(id, card, true);
    if (this.toPlay.size === 0) return this.endRound(id, card, false);
    this.turn = this.nextAfter(id, (other) => this.toPlay.has(other));
    return this.emit({ last: id, card });
  }

  // A fold-away (every player followed) or a cut (`mover` could not follow):
  // the record shows the round's cards still on the table and the hands
  // after it (a cut's pile already with the taker); the borrows waiting for
  // this round's end are listed in it and carried out right after.
  endRound(mover, card, cut) {
    const led = suitOf(this.table[0].card);
    const ledCards = this.table.filter((t) => suitOf(t.card) === led);
    const highest = ledCards.reduce((best, t) => (t.card > best.card ? t : best));
    let leader = highest.owner;
    if (cut) this.hands.get(leader).push(...this.table.map((t) => t.card));
    else this.folded.push(...this.table.map((t) => t.card));

    // Whoever holds no card now finishes, in ring order from this round's leader.
    for (let step = 0; step < this.seats.length; step++) {
      const id = this.seats[(this.seats.indexOf(this.roundStart) + step) % this.seats.length];
      if (!this.isFinished(id) && this.hands.get(id).length === 0) this.finished.push(id);
    }
    const left = this.playing();
    if (left.length <= 1) this.over = true;
    if (!this.over && this.hands.get(leader).length === 0) {
      leader = this.nextAfter(leader, (id) => !this.isFinished(id));
    }
    const borrows = this.over ? [] : this.roundEndBorrows(leader);
    // Also in the last record: the client looks the seat up before it sees the end.
    this.turn = leader;
    const record = this.emit({ last: mover, card, cut, result: true, borrows });

    for (const b of borrows) {
      this.hands.get(b.borrower).push(...this.hands.get(b.lender));
      this.hands.set(b.lender, []);
      if (!this.isFinished(b.lender)) this.finished.push(b.lender);
      if (b.lender === leader) leader = b.borrower;
    }
    if (!this.over) {
      this.round += 1;
      this.startRound(leader);
    } else {
      this.table = [];
    }
    return record;
  }

  // The queued borrows in the order they run at the round's end: the next
  // leader's own first, none against the next leader, and none against a
  // seat that takes cards earlier in the same run; a lender without cards
  // and the last two players are left alone.
  roundEndBorrows(leader) {
    const ordered = [];
    const waiting = this.queued.filter((q) => q.lender !== leader);
    const take = (q) => {
      ordered.push(q);
      for (let i = waiting.length - 1; i >= 0; i--) if (waiting[i].lender === q.borrower) waiting.splice(i, 1);
    };
    for (const q of waiting.filter((w) => w.borrower === leader)) take(q);
    for (const q of [...waiting]) if (waiting.includes(q) && !ordered.includes(q)) take(q);

    const holding = new Map([...this.hands].map(([id, h]) => [id, h.length]));
    const finished = new Set(this.finished);
    const run = [];
    for (const q of ordered) {
      const stillPlaying = this.seats.filter((id) => !finished.has(id)).length;
      if (stillPlaying <= 2) break;
      if (finished.has(q.lender) || finished.has(q.borrower) || holding.get(q.lender) === 0) continue;
      run.push({ borrower: q.borrower, lender: q.lender, cards: [...this.hands.get(q.lender)] });
      holding.set(q.borrower, holding.get(q.borrower) + holding.get(q.lender));
      holding.set(q.lender, 0);
      finished.add(q.lender);
    }
    return run;
  }

  // A request for all the cards of `lender`: carried out at once when it is
  // the borrower's turn or the table is empty, else kept for the round's end.
  // Returns { ok, now } ({ now: true } also carries the record).
  borrow(borrower, lender) {
    if (this.over) return refuse('the game is over');
    if (!this.isSeat(borrower)) return refuse(`room player ${borrower} has no seat here`);
    if (!this.isSeat(lender) || lender === borrower) return refuse(`room player ${lender} cannot lend`);
    if (this.isFinished(borrower) || this.hands.get(borrower).length === 0) return refuse(`${borrower} is out of the game`);
    if (this.isFinished(lender) || this.hands.get(lender).length === 0) return refuse(`${lender} holds no cards`);
    if (this.playing().length <= 2) return refuse('no borrowing with two players left');
    const right = this.nextAfter(borrower, (id) => !this.isFinished(id));
    if (lender !== right && lender !== this.leftOf(borrower)) return refuse(`${lender} is not a neighbour of ${borrower}`);
    if (borrower !== this.turn && this.table.length > 0) {
      if (this.queued.some((q) => q.lender === lender)) {
        return this.queued.some((q) => q.lender === lender && q.borrower === borrower)
          ? { ok: true, now: false } : refuse(`the cards of ${lender} are already requested`);
      }
      this.queued.push({ borrower, lender });
      return { ok: true, now: false };
    }
    this.hands.get(borrower).push(...this.hands.get(lender));
    this.hands.set(lender, []);
    const played = this.table.find((t) => t.owner === lender);
    if (played) played.owner = borrower;   // its card now counts as the borrower's
    this.toPlay.delete(lender);
    if (this.turn === lender) this.turn = borrower;
    this.finished.push(lender);
    return { ok: true, now: true, record: this.emit({ last: borrower, card: 0 }) };
  }

  // The seat before `id` in the ring of players still in the game.
  leftOf(id) {
    const start = this.seats.indexOf(id);
    for (let step = 1; step <= this.seats.length; step++) {
      const candidate = this.seats[(start - step + this.seats.length * 2) % this.seats.length];
      if (!this.isFinished(candidate)) return candidate;
    }
    return 0;
  }

  // A card the server's own player would play for `id`: any legal one.
  fillerCard(id) {
    const legal = this.legalCards(id);
    return legal.length ? codeOf(legal[Math.floor(this.rand() * legal.length)]) : '';
  }

  // The record of the state after a change, numbered, kept and returned.
  emit({ last, card, cut = false, result = false, borrows = null }) {
    const record = {
      response_id: this.nextResponseId++,
      round_id: this.round,
      round_start_player_id: this.roundStart,
      last_turn_room_player_id: last,
      current_turn_room_player_id: this.turn,
      card_played: card ? codeOf(card) : '',
      show_result: result,
      is_cut: cut,
      cards_on_table: this.table.map((t) => ({ cardThrown: codeOf(t.card), playerId: t.owner })),
      player_cards: this.seats.map((id) => ({ player_id: id, card_list: this.hands.get(id).map(codeOf) })),
      player_finished: [...this.finished],
    };
    if (borrows && borrows.length) {
      record.request_affected_players = borrows.map((b) => ({
        request_from: b.borrower, requested_to: b.lender, card_received: b.cards.map(codeOf),
      }));
    }
    if (this.over) record.game_over = true;
    this.records.push(record);
    return record;
  }

  current() { return this.records[this.records.length - 1]; }
}

module.exports = { Game, codeOf, idOf, suitOf, random, ACE_OF_SPADES, MIN_SEATS, MAX_SEATS };
