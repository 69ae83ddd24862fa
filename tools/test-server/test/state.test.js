'use strict';
// The server's memory kept between runs with --state: a player signs in
// again as the same player with what they set, saved rooms and linked
// accounts stay; rooms, games and access tokens start afresh.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Server } = require('./support');

const login = (server, googleId, name) => server.call({ user_id: '', access_token: '' }, 'user.login',
  { google_id: googleId, name });

test('a second run on the same state file knows the players, their names, settings and saved rooms', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'game-server-state-'));
  const file = path.join(dir, 'state.json');
  try {
    const first = new Server();
    await first.start(['--state', file]);
    const signed = (await login(first, 'g-kept', 'Kept')).responseMsg;
    const me = { user_id: String(signed.user_id), access_token: signed.access_token };
    await first.call(me, 'user.update', { name: 'Kept Again', online_preference: 0 });
    await first.call(me, 'buddyRoom.save', { buddy_room_name: 'Sunday', user_id_list: '' });
    const room = (await first.call(me, 'room.join', { type: 2 })).responseMsg.room_id;
    first.stop();
    await first.ended();

    const second = new Server();
    await second.start(['--state', file]);
    try {
      const again = (await login(second, 'g-kept', '')).responseMsg;
      assert.equal(String(again.user_id), me.user_id, 'the same player');
      assert.notEqual(again.access_token, me.access_token, 'a new token');
      const now = { user_id: String(again.user_id), access_token: again.access_token };
      const detail = (await second.call(now, 'user.getDetail', { other_user_id: now.user_id })).responseMsg;
      assert.equal(detail.name, 'Kept Again');
      assert.equal(detail.online_preference, 0);
      const saved = (await second.call(now, 'buddyRoom.savedList')).responseMsg.buddy_room_list;
      assert.deepEqual(saved.map((r) => r.buddy_room_name), ['Sunday']);
      assert.equal((await second.call(now, 'room.getStatus', { room_id: room })).responseCode, 2, 'rooms start afresh');
      const other = (await login(second, 'g-new', 'New')).responseMsg;
      assert.ok(Number(other.user_id) > Number(now.user_id), 'user ids go on from where they were');
    } finally {
      second.stop();
      // It writes its state as it ends: the folder goes only after that.
      await second.ended();
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a state file that cannot be read leaves the server empty, not down', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'game-server-state-'));
  const file = path.join(dir, 'state.json');
  fs.writeFileSync(file, '{ not json');
  const server = new Server();
  try {
    await server.start(['--state', file]);
    const signed = (await login(server, 'g-any', 'Any')).responseMsg;
    assert.ok(Number(signed.user_id) >= 1000);
  } finally {
    server.stop();
    await server.ended();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('a social-network session goes on in the next run, kept only as a digest; others stay refused', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'game-server-state-'));
  const file = path.join(dir, 'state.json');
  const friendsOf = (server, token) => server.request('GET', `/social/friends?access_token=${encodeURIComponent(token)}`);
  try {
    const first = new Server();
    await first.start(['--state', file, '--open-social', '1']);
    const kept = (await first.request('POST', '/social/login', { permissions: ['user_friends'] })).body;
    const revoked = (await first.request('POST', '/social/login', { permissions: ['user_friends'] })).body;
    assert.equal((await friendsOf(first, kept.access_token)).status, 200);
    await first.request('POST', '/__social/revoke', { id: revoked.user.id });
    first.stop();
    await first.ended();
    assert.ok(!fs.readFileSync(file, 'utf8').includes(kept.access_token), 'no token in the clear');

    const second = new Server();
    await second.start(['--state', file, '--open-social', '1']);
    try {
      const mine = await friendsOf(second, kept.access_token);
      assert.equal(mine.status, 200, 'the kept session');
      const me = await second.request('GET', `/social/graph/me?access_token=${kept.access_token}&fields=id,name`);
      assert.deepEqual(me.body, kept.user);
      assert.equal((await friendsOf(second, revoked.access_token)).status, 401, 'a revoked session stays ended');
      assert.equal((await friendsOf(second, 'made-up')).status, 401);
      assert.equal((await friendsOf(second, '')).status, 401);
      const next = (await second.request('POST', '/social/login', { permissions: [] })).body;
      assert.notEqual(next.user.id, kept.user.id, 'a new login is a new user');
      assert.equal((await friendsOf(second, next.access_token)).status, 403, 'its own permissions only');
    } finally {
      second.stop();
      await second.ended();
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
