'use strict';
// The game server's memory: players with their access tokens, linked
// social-network accounts, rooms, saved rooms, notifications, blocks, and
// what tests scripted for the next calls. Kept on disk only with --state
// (rest/persist.js).
const crypto = require('crypto');

// The store's build that config.get reports (--build-version); a reset keeps it.
let buildVersion = '1.0.0';
function setBuildVersion(v) { buildVersion = String(v); }

function fresh() {
  return {
    applicationKey: '60718',
    androidBuildVersion: buildVersion,
    iosBuildVersion: buildVersion,
    // Extra text for every new token, so tests can give tokens that need
    // encoding ("&+=%").
    tokenSuffix: '',
    nextUserId: 1000,
    nextRoomId: 500,
    nextRoomUserId: 9000,
    nextSavedRoomId: 70,
    nextNotificationId: 1,
    nextTransactionId: 4000,
    players: new Map(),        // user id (string) -> player
    accounts: new Map(),       // social-network account id -> user id (string)
    rooms: new Map(),          // room id -> room
    invitations: new Map(),    // room_user_id -> { roomId, userId, state }
    savedRooms: new Map(),     // saved room id -> { id, owner, name, userIds }
    notifications: [],         // { id, userId, item }
    debugData: [],
    reports: [],
    scripts: new Map(),        // method -> [ { code, delay, body, status, msg, info } ]
    requests: [],              // { method, query, body }
    clips: new Map(),          // voice clip id -> its base64 text
    nextClipId: 1,
  };
}

let state = fresh();

function reset() { state = fresh(); }
function get() { return state; }

function newToken() {
  return crypto.randomBytes(12).toString('hex') + state.tokenSuffix;
}

function addPlayer(fields) {
  const id = fields.user_id !== undefined ? String(fields.user_id) : String(state.nextUserId++);
  const player = {
    user_id: id,
    google_id: fields.google_id || `g${id}`,
    name: fields.name || '',
    access_token: fields.access_token !== undefined ? fields.access_token : newToken(),
    facebook_id: fields.facebook_id !== undefined ? String(fields.facebook_id) : '',
    gender: fields.gender || 1,
    profile_category: fields.profile_category || 1,
    online_preference: fields.online_preference || 1,
    is_online: fields.is_online !== undefined ? fields.is_online : 1,
    coin: fields.coin || 0,
    total_match: fields.total_match || 0,
    match_won: fields.match_won || 0,
    match_lost: fields.match_lost || 0,
    normal_rank: fields.normal_rank || 0,
    smart_rank: fields.smart_rank || 0,
    last_notification_id: fields.last_notification_id || 0,
    blocked: new Set(),
  };
  state.players.set(id, player);
  return player;
}

function playerByGoogleId(googleId) {
  for (const p of state.players.values()) if (p.google_id === googleId) return p;
  return null;
}

function addNotification(userId, item) {
  const id = state.nextNotificationId++;
  state.notifications.push({ id, userId: String(userId), item: { ...item, notification_id: id } });
  return id;
}

module.exports = { reset, get, newToken, addPlayer, playerByGoogleId, addNotification, setBuildVersion };
