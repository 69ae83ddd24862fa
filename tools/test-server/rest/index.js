'use strict';
// The game server's request interface for the tests: GET (or form POST) on
// /V3/PHP/rest.php, dispatched on "methodName" wherever it stands, answered
// with the envelope { responseCode, responseInfo, responseMsg }. Access
// tokens are checked on every method but user.login and config.get.
//
// Control routes for tests (JSON in, JSON out), never used by the game:
// Voice clips sent with room.sendAudioFile are served (base64 text) at
// /V3/audio/<id>.mp3 (rest/clips.js).
//
//   POST /__game/reset                    forget everything
//   POST /__game/config   {applicationKey, androidBuildVersion, iosBuildVersion, tokenSuffix}
//   POST /__game/player   {user_id?, name, facebook_id, access_token?, ...} -> the player
//   POST /__game/change   {user_id, is_online?, name?, ...} changes a player's fields
//   POST /__game/notify   {user_id, notification_type, message, message_id, data} -> {id}
//   POST /__game/room     {room_id, status?, remaining_time?, total?, add_users?, fill?, hold?, mute?}
//                         changes a room (a random room's course: rest/random-rooms.js)
//   POST /__game/rooms    {roomWait?, buddyWait?, joinWait?, fillerDelay?, turnWait?, leadWait?, seed?} the next random rooms' course
//   POST /__game/script   {method, code?, status?, delay?, hold?, body?, msg?, info?, times?}
//                         the next call(s) of the method answer so; with
//                         hold, only once released
//   POST /__game/release  {method} answers the held calls of the method -> {released}
//   GET  /__game/requests[?method=M]  the requests received, oldest first
//   GET  /__game/state    players, rooms, saved rooms, reports (for checks)
//   /__game/game, /__game/cut, /__game/fillers: a room's game (lib/game-table.js)
const store = require('./state');
const randomRooms = require('./random-rooms');
const { methods, PUBLIC } = require('./methods');
const { serialize } = require('./serialize');
const clips = require('./clips');

const REST_PATH = '/V3/PHP/rest.php';
// Answers kept back by a script's hold until the test releases them: method -> [answer].
const held = new Map();

function release(method) {
  const answers = held.get(method) || [];
  held.delete(method);
  for (const answer of answers) answer();
  return answers.length;
}
const CONTROL_PREFIX = '/__game/';
const AUTH_INVALID = 'The auth token in invalid';

function claims(url) {
  return url.startsWith(REST_PATH) || url.startsWith(CONTROL_PREFIX) || url.startsWith(clips.PATH);
}

function readBody(req) {
  return new Promise((resolve) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => resolve(Buffer.concat(chunks)));
  });
}

function send(res, status, text, type = 'application/json') {
  res.writeHead(status, { 'Content-Type': type, 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

function envelope(result) {
  return serialize({ responseCode: result.code, responseInfo: result.info, responseMsg: result.msg });
}

async function handleRest(req, res, url) {
  const rawQuery = url.search.startsWith('?') ? url.search.slice(1) : url.search;
  const raw = await readBody(req);
  const body = raw.toString('utf8');
  const contentType = req.headers['content-type'] || '';
  const params = Object.fromEntries(url.searchParams);
  // A form body adds parameters; a multipart one (a voice clip) is the method's own.
  if (req.method === 'POST' && body && !/^multipart\//i.test(contentType)) {
    Object.assign(params, Object.fromEntries(new URLSearchParams(body)));
  }
  const method = params.methodName || '';
  const s = store.get();
  s.requests.push({ method, query: rawQuery, body, httpMethod: req.method });

  const queue = s.scripts.get(method);
  const script = queue && queue.length ? queue.shift() : null;
  const answer = () => {
    if (script && (script.body !== undefined || script.status !== undefined)) {
      return send(res, script.status || 200, script.body !== undefined ? script.body : '', 'text/plain');
    }
    let result;
    if (params.applicationKey !== s.applicationKey) {
      result = { code: 500, info: 'unknown application', msg: false };
    } else if (!methods[method]) {
      result = { code: 404, info: 'no such method', msg: false };
    } else {
      let me = null;
      if (!PUBLIC.has(method)) {
        me = s.players.get(String(params.user_id || ''));
        if (!me || me.access_token !== params.access_token) {
          return send(res, 200, envelope({ code: 401, info: AUTH_INVALID, msg: false }));
        }
      }
      result = methods[method](params, me, { body: raw, contentType, host: req.headers.host || '' });
    }
    if (script) {
      if (script.code !== undefined) result.code = script.code;
      if (script.msg !== undefined) result.msg = script.msg;
      if (script.info !== undefined) result.info = script.info;
    }
    return send(res, 200, envelope(result));
  };
  if (script && script.hold) {
    if (!held.has(method)) held.set(method, []);
    held.get(method).push(answer);
  } else if (script && script.delay) {
    setTimeout(answer, script.delay);
  } else {
    answer();
  }
  require('./persist').changed();
}

async function handleControl(req, res, url) {
  const s = store.get();
  const what = url.pathname.slice(CONTROL_PREFIX.length);
  const text = (await readBody(req)).toString('utf8');
  const input = text ? JSON.parse(text) : {};
  const reply = (value) => send(res, 200, serialize(value));
  switch (what) {
    case 'reset':
      // Nothing stays held across a reset.
      for (const method of [...held.keys()]) release(method);
      store.reset();
      return reply({ ok: true });
    case 'release': return reply({ released: release(input.method) });
    case 'config':
      for (const k of ['applicationKey', 'androidBuildVersion', 'iosBuildVersion', 'tokenSuffix']) {
        if (input[k] !== undefined) s[k] = input[k];
      }
      return reply({ ok: true });
    case 'player': {
      const p = store.addPlayer(input);
      return reply({ user_id: { raw: p.user_id }, access_token: p.access_token, google_id: p.google_id });
    }
    case 'change': {
      const p = s.players.get(String(input.user_id));
      if (!p) return send(res, 404, serialize({ error: 'no such player' }));
      for (const [k, v] of Object.entries(input)) if (k !== 'user_id' && k !== 'blocked' && k in p) p[k] = v;
      return reply({ ok: true });
    }
    case 'notify': return reply({ id: store.addNotification(input.user_id, input) });
    case 'room': {
      const room = s.rooms.get(Number(input.room_id));
      if (!room) return send(res, 404, serialize({ error: 'no such room' }));
      for (const k of ['status', 'remaining_time', 'socket_wait_time', 'socket_round_over_wait_time']) {
        if (input[k] !== undefined) room[k] = input[k];
      }
      if (input.total !== undefined) room.size = input.total;
      if (input.add_users) for (const u of input.add_users) {
        room.userIds.push(String(u));
        room.roomUserIds[String(u)] = s.nextRoomUserId++;
      }
      randomRooms.script(room, input);
      return reply({ ok: true });
    }
    case 'rooms': return reply(randomRooms.configure(input));
    case 'script': {
      const times = input.times || 1;
      if (!s.scripts.has(input.method)) s.scripts.set(input.method, []);
      for (let i = 0; i < times; i++) s.scripts.get(input.method).push(input);
      return reply({ ok: true });
    }
    case 'requests': {
      const m = url.searchParams.get('method');
      return reply(s.requests.filter((r) => !m || r.method === m));
    }
    case 'state':
      return reply({
        players: [...s.players.values()].map((p) => ({ ...p, blocked: [...p.blocked], user_id: { raw: p.user_id } })),
        rooms: [...s.rooms.values()], savedRooms: [...s.savedRooms.values()], debugData: s.debugData,
        reports: s.reports, accounts: Object.fromEntries(s.accounts),
      });
    default: {
      // The game tables' own routes (lib/game-table.js).
      const answer = require('../lib/game-table').control(what, req.method, input, url);
      if (answer === undefined) return send(res, 404, serialize({ error: 'no such control' }));
      return send(res, answer.error ? 400 : 200, serialize(answer));
    }
  }
}

function attach(server) {
  server.on('request', (req, res) => {
    if (!claims(req.url)) return;
    const url = new URL(req.url, 'https://localhost');
    const work = url.pathname === REST_PATH ? handleRest(req, res, url)
      : url.pathname.startsWith(clips.PATH) ? Promise.resolve(clips.serve(url.pathname, res))
      : url.pathname.startsWith(CONTROL_PREFIX) ? handleControl(req, res, url)
        : Promise.resolve(send(res, 404, '{}'));
    work.catch((err) => { if (!res.headersSent) send(res, 500, JSON.stringify({ error: String(err) })); });
  });
}

module.exports = { attach, claims };
