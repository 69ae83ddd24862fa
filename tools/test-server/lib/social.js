'use strict';
// A small social network for the desktop plug-in kit's provider, under
// /social (the protocol of platform/kit/DesktopSocialNetwork.h):
//   POST     /social/login {"permissions":[...]} -> {access_token, user:{id,name}}
//   GET      /social/friends?access_token=T      -> {data:[{id,name}]}
//                                                   (needs "user_friends")
//   GET|POST /social/graph/me?access_token=T&fields=... -> the user's fields
//   GET|POST /social/graph/PATH?...              -> {} for other paths
//   POST     /social/permissions?access_token=T {permissions:[...]}
//                                                -> {granted:[...]} (added to the token's)
//   POST     /social/share?access_token=T {kind:"link"|"photo", dialog, link,
//            title, text, picture, photo (base64)} -> {post_id}
//   GET      /social/invitable_friends?access_token=T
//                                                -> {data:[{id,name}]}: friends
//                                                   who do not have the game
//   POST     /social/invite?access_token=T {ids:[...], title, text}
//                                                -> {invited:[...]}; an id that is
//                                                   no invitable friend: 400
//   POST     /social/app_invite?access_token=T {app_link, picture} -> {sent:true}
// An unknown or revoked token is refused with 401. The tokens are held (and
// kept with the server's state) only as their SHA-256 digests, so the kept
// file holds none that could be used. Who logs in stands in for
// the provider's login screen: the user a test chose, else the first one
// (with the server's --open-social 1: a new user each time).
//
// Control routes for tests (JSON in, JSON out):
//   POST /__social/reset                  forget everything
//   POST /__social/user  {id, name, email?, installed?, friends?:[id...]}
//                        adds or replaces a user; friendship is mutual
//   POST /__social/login-as {id}          the user the next logins sign in
//   POST /__social/refuse {route, status?, error?, body?, delay?, times?}
//                        the next call(s) of route ("login", "friends",
//                        "graph", "share", ...) answer so instead (delay in
//                        ms); a share the player cancels is
//                        {route:"share", status:200, body:'{"cancelled":true}'}
//   POST /__social/revoke {id}            ends the user's tokens
//   GET  /__social/requests               what came, oldest first:
//                        {method, route, path, query, permissions, user, body}
//                        (the query without the access token; the body's
//                        JSON with a photo as its length in bytes)
const crypto = require('crypto');

const PREFIX = '/social/';
const CONTROL_PREFIX = '/__social/';

function fresh() {
  return {
    users: new Map(),    // id -> { id, name, email, installed, friends: Set }
    tokens: new Map(),   // digest of a token -> { userId, permissions }
    loginAs: null,
    refusals: new Map(), // route -> [ { status, error, body, delay } ]
    requests: [],
    posts: 0,
    nextOpenId: 7000,
  };
}

let state = fresh();

function digest(token) { return crypto.createHash('sha256').update(String(token || '')).digest('hex'); }

// What a token was granted, or undefined.
function grantOf(token) { return token ? state.tokens.get(digest(token)) : undefined; }

function claims(url) {
  return url.startsWith(PREFIX) || url.startsWith(CONTROL_PREFIX);
}

// The user id an access token stands for (the game server links accounts
// by it), or null.
function accountOf(token) {
  const t = grantOf(token);
  return t && state.users.has(t.userId) ? t.userId : null;
}

function readBody(req) {
  return new Promise((resolve) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => resolve(Buffer.concat(chunks).toString('utf8')));
  });
}

function send(res, status, value) {
  const text = typeof value === 'string' ? value : JSON.stringify(value);
  res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

function parseJson(text) {
  try { return text ? JSON.parse(text) : {}; } catch (e) { return null; }
}

function userEntry(u) { return { id: u.id, name: u.name }; }

function addUser(input) {
  const id = String(input.id || '');
  if (!id) return null;
  const old = state.users.get(id);
  const user = {
    id,
    name: input.name !== undefined ? String(input.name) : (old ? old.name : ''),
    email: input.email !== undefined ? String(input.email) : `${id}@social.test`,
    installed: input.installed !== undefined ? Boolean(input.installed) : true,
    friends: old ? old.friends : new Set(),
  };
  state.users.set(id, user);
  for (const f of input.friends || []) {
    const other = state.users.get(String(f));
    if (!other) continue;
    user.friends.add(other.id);
    other.friends.add(id);
  }
  return user;
}

// Open: every login nobody directed is a new user (a desktop's own account),
// named "Social" and its number: one word of at most 10 bytes (up to number
// 9999), which the profile and the top-player card show whole, and nothing
// like the "Player" a desktop's first name entry may hold.
let open = false;
function setOpen(value) { open = Boolean(value); }

function loginUser() {
  if (state.loginAs && state.users.has(state.loginAs)) return state.users.get(state.loginAs);
  if (open) {
    const id = String(state.nextOpenId++);
    return addUser({ id, name: `Social${id}` });
  }
  const first = state.users.values().next();
  return first.done ? null : first.value;
}

function handleApi(req, res, url, body) {
  const route = url.pathname.slice(PREFIX.length).split('/')[0];
  const token = url.searchParams.get('access_token');
  const query = new URLSearchParams(url.searchParams);
  query.delete('access_token');
  const input = req.method === 'POST' ? parseJson(body) : {};
  const seen = {
    method: req.method, route, path: url.pathname, query: query.toString(),
    permissions: input && Array.isArray(input.permissions) ? input.permissions : [], user: accountOf(token),
    body: input && typeof input.photo === 'string'
      ? { ...input, photo: Buffer.from(input.photo, 'base64').length } : input,
  };
  state.requests.push(seen);

  const queue = state.refusals.get(route);
  const refusal = queue && queue.length ? queue.shift() : null;
  const answer = () => {
    if (refusal) {
      if (refusal.body !== undefined) return send(res, refusal.status || 200, String(refusal.body));
      return send(res, refusal.status || 403, { error: refusal.error || 'refused' });
    }
    if (route === 'login') {
      if (req.method !== 'POST' || !input) return send(res, 400, { error: 'bad login request' });
      const user = loginUser();
      if (!user) return send(res, 403, { error: 'nobody to log in' });
      const issued = crypto.randomBytes(12).toString('hex');
      state.tokens.set(digest(issued), { userId: user.id, permissions: seen.permissions.map(String) });
      seen.user = user.id;
      // A session the next run must still know.
      require('../rest/persist').changed();
      return send(res, 200, { access_token: issued, user: userEntry(user) });
    }
    const grant = grantOf(token);
    const me = grant && state.users.get(grant.userId);
    if (!me) return send(res, 401, { error: 'the access token is not valid' });
    if (route === 'friends') {
      if (!grant.permissions.includes('user_friends')) {
        return send(res, 403, { error: 'permission user_friends not granted' });
      }
      const data = [...me.friends].map((id) => state.users.get(id)).filter(Boolean).map(userEntry);
      return send(res, 200, { data });
    }
    if (route === 'permissions') {
      if (req.method !== 'POST' || !input) return send(res, 400, { error: 'bad permission request' });
      for (const p of seen.permissions.map(String)) if (!grant.permissions.includes(p)) grant.permissions.push(p);
      return send(res, 200, { granted: grant.permissions });
    }
    if (route === 'share') {
      if (req.method !== 'POST' || !input || !['link', 'photo'].includes(input.kind)) {
        return send(res, 400, { error: 'bad share request' });
      }
      if (input.kind === 'photo' && !input.photo) return send(res, 400, { error: 'no photo to share' });
      state.posts += 1;
      return send(res, 200, { post_id: `${me.id}_${state.posts}` });
    }
    const invitable = () => [...me.friends].map((id) => state.users.get(id)).filter((u) => u && !u.installed);
    if (route === 'invitable_friends') return send(res, 200, { data: invitable().map(userEntry) });
    if (route === 'invite') {
      const ids = input && Array.isArray(input.ids) ? input.ids.map(String) : [];
      const allowed = new Set(invitable().map((u) => u.id));
      if (!ids.length || ids.some((id) => !allowed.has(id))) {
        return send(res, 400, { error: 'only friends who do not play can be invited' });
      }
      return send(res, 200, { invited: ids });
    }
    if (route === 'app_invite') {
      if (!input || !input.app_link) return send(res, 400, { error: 'no app link' });
      return send(res, 200, { sent: true });
    }
    if (route === 'graph') {
      const path = url.pathname.slice(PREFIX.length + 'graph/'.length);
      if (path !== 'me') return send(res, 200, {});
      const all = {
        id: me.id, name: me.name, email: me.email, installed: me.installed,
        first_name: me.name.split(' ')[0] || '', last_name: me.name.split(' ').slice(1).join(' '),
      };
      const fields = (url.searchParams.get('fields') || 'id,name').split(',');
      const out = {};
      for (const f of fields) if (all[f] !== undefined) out[f] = all[f];
      return send(res, 200, out);
    }
    return send(res, 404, { error: 'no such route' });
  };
  if (refusal && refusal.delay) setTimeout(answer, refusal.delay);
  else answer();
}

function handleControl(req, res, url, body) {
  const what = url.pathname.slice(CONTROL_PREFIX.length);
  const input = parseJson(body);
  if (input === null) return send(res, 400, { error: 'bad JSON' });
  switch (what) {
    case 'reset': state = fresh(); return send(res, 200, { ok: true });
    case 'user': {
      const user = addUser(input);
      if (!user) return send(res, 400, { error: 'a user needs an id' });
      return send(res, 200, { ...userEntry(user), friends: [...user.friends] });
    }
    case 'login-as': state.loginAs = String(input.id || ''); return send(res, 200, { ok: true });
    case 'refuse': {
      const route = String(input.route || '');
      if (!state.refusals.has(route)) state.refusals.set(route, []);
      for (let i = 0; i < (input.times || 1); i++) state.refusals.get(route).push(input);
      return send(res, 200, { ok: true });
    }
    case 'revoke':
      for (const [t, grant] of state.tokens) if (grant.userId === String(input.id)) state.tokens.delete(t);
      return send(res, 200, { ok: true });
    case 'requests': return send(res, 200, state.requests);
    default: return send(res, 404, { error: 'no such control' });
  }
}

function attach(server) {
  server.on('request', (req, res) => {
    if (!claims(req.url)) return;
    const url = new URL(req.url, 'https://localhost');
    readBody(req)
      .then((body) => (url.pathname.startsWith(CONTROL_PREFIX) ? handleControl(req, res, url, body)
        : handleApi(req, res, url, body)))
      .catch((err) => { if (!res.headersSent) send(res, 500, { error: String(err) }); });
  });
}

// The users, their sessions (as digests) and the next open id, for the
// server's kept state (rest/persist.js): a session the player's device keeps
// goes on working after a restart, as a social network's does.
function snapshot() {
  return { nextOpenId: state.nextOpenId,
    users: [...state.users.values()].map((u) => ({ ...u, friends: [...u.friends] })),
    grants: [...state.tokens].map(([hash, g]) => ({ hash, userId: g.userId, permissions: [...g.permissions] })) };
}

function restore(kept) {
  if (Number.isInteger(kept.nextOpenId)) state.nextOpenId = kept.nextOpenId;
  for (const u of kept.users || []) {
    if (!u || typeof u.id !== 'string') continue;
    state.users.set(u.id, { ...u, friends: new Set(u.friends || []) });
  }
  for (const g of kept.grants || []) {
    if (!g || typeof g.hash !== 'string' || !/^[0-9a-f]{64}$/.test(g.hash) || typeof g.userId !== 'string') continue;
    const permissions = Array.isArray(g.permissions) ? g.permissions.filter((p) => typeof p === 'string') : [];
    state.tokens.set(g.hash, { userId: g.userId, permissions });
  }
}

module.exports = { attach, claims, accountOf, setOpen, snapshot, restore };
