'use strict';
// The server's memory kept in a file between runs (--state FILE), as a game
// server keeps its players: the players (names, statistics, blocks),
// the linked social-network accounts, saved rooms, notifications and the
// counters that number them, and the social network's users with their
// sessions (as digests of the tokens). Rooms, games and the game server's
// access tokens start afresh with each run. The file is written
// (whole, then renamed into place) shortly after each request of the
// interface and at exit; a file that cannot be read is logged and left
// alone, and the server starts empty.
const fs = require('fs');
const store = require('./state');
const social = require('../lib/social');

const KEPT_COUNTERS = ['nextUserId', 'nextSavedRoomId', 'nextNotificationId', 'nextTransactionId'];
const SAVE_DELAY = 100;

let file = '';
let timer = null;

function log(text) { process.stderr.write(`state: ${text}\n`); }

function snapshot() {
  const s = store.get();
  const counters = {};
  for (const k of KEPT_COUNTERS) counters[k] = s[k];
  return {
    counters,
    players: [...s.players.values()].map((p) => ({ ...p, blocked: [...p.blocked], access_token: undefined })),
    accounts: [...s.accounts],
    savedRooms: [...s.savedRooms.values()],
    notifications: s.notifications,
    social: social.snapshot(),
  };
}

function restore(kept) {
  const s = store.get();
  for (const k of KEPT_COUNTERS) if (Number.isInteger(kept.counters && kept.counters[k])) s[k] = kept.counters[k];
  for (const p of kept.players || []) {
    if (!p || typeof p.user_id !== 'string') continue;
    // A token of a run that ended is no one's.
    s.players.set(p.user_id, { ...p, access_token: store.newToken(), blocked: new Set(p.blocked || []) });
  }
  for (const [account, userId] of kept.accounts || []) s.accounts.set(String(account), String(userId));
  for (const room of kept.savedRooms || []) if (room && Number.isInteger(room.id)) s.savedRooms.set(room.id, room);
  if (Array.isArray(kept.notifications)) s.notifications = kept.notifications;
  social.restore(kept.social || {});
}

function save() {
  if (timer) clearTimeout(timer);
  timer = null;
  if (!file) return;
  try {
    fs.writeFileSync(`${file}.tmp`, JSON.stringify(snapshot()));
    fs.renameSync(`${file}.tmp`, file);
  } catch (err) {
    log(`could not write ${file}: ${err.message}`);
  }
}

// Called after each request: the file follows shortly.
function changed() {
  if (!file || timer) return;
  timer = setTimeout(save, SAVE_DELAY);
  timer.unref();
}

function attach(path) {
  file = path;
  if (!file || !fs.existsSync(file)) return;
  try {
    restore(JSON.parse(fs.readFileSync(file, 'utf8')));
  } catch (err) {
    log(`could not read ${file} (${err.message}); starting empty`);
  }
}

module.exports = { attach, changed, save, snapshot, restore };
