'use strict';
// Voice clips: room.sendAudioFile takes a seated player's multipart upload,
// keeps the clip for download and announces its address to the table.
const test = require('node:test');
const assert = require('node:assert/strict');
const { Server } = require('./support');

let server;
test.before(async () => {
  server = new Server();
  await server.start();
});
test.after(() => server.stop());

const BOUNDARY = 'XqgClvGpbnTcrlpzfm3BR6ZJibFkKn9tV';
// The body as the game sends it.
function clipBody(base64, name = 'audio_file') {
  return `\r\n--${BOUNDARY}\r\nContent-Disposition: form-data; name="${name}"; filename="MyRecordedAudio.mp3"\r\n` +
    `Content-Type: audio/mpeg\r\n\r\n${base64}\r\n\r\n--${BOUNDARY}--\r\n`;
}

async function upload(p, params, body) {
  const query = new URLSearchParams({ applicationKey: '60718', user_id: p.user_id, access_token: p.access_token,
    chat_preference: 2, ...params, methodName: 'room.sendAudioFile' });
  const { text } = await server.raw('POST', `/V3/PHP/rest.php?${query}`, body,
    { 'Content-Type': `multipart/form-data; boundary=${BOUNDARY}`, 'Cache-Control': 'no-cache' });
  return JSON.parse(text);
}

// Two players seated in one random room of three, each on the room's channel.
async function seated() {
  await server.control('reset', {});
  await server.control('rooms', { roomWait: 60000, joinWait: 60000, fillerDelay: 0, turnWait: 60000, leadWait: 0 });
  const [a, b] = await Promise.all(['Ann', 'Bob'].map(async (name) => ({ ...(await server.player(name)), name })));
  const roomId = (await server.call(a, 'room.join', { type: 1 })).responseMsg.room_id;
  assert.equal((await server.call(b, 'room.join', { type: 1 })).responseMsg.room_id, roomId);
  const status = (await server.call(a, 'room.getStatus', { room_id: roomId })).responseMsg;
  const roomUserId = (p) => status.room_user_list.find((e) => String(e.user_id) === p.user_id).room_user_id;
  const channels = [];
  for (const p of [a, b]) {
    const c = await server.client();
    c.emit('join_room', { room_id: roomId, user_id: Number(p.user_id), access_token: p.access_token });
    // Seated once its own line comes back through the room.
    c.emit('message', { room_id: roomId, player_id: roomUserId(p), access_token: p.access_token, user_name: p.name,
      message: 'here', chat_preference: 2 });
    await c.until((x) => x.of('new_message').some((m) => m.message === 'here'), 'the seat taken');
    channels.push(c);
  }
  return { a, b, roomId, roomUserId, channels };
}

test('an uploaded clip is announced to the whole table and served as it came', async () => {
  const { a, roomId, roomUserId, channels } = await seated();
  try {
    const clip = Buffer.from('ID3 voice bytes').toString('base64');
    const reply = await upload(a, { room_id: roomId, room_user_id: roomUserId(a) }, clipBody(clip));
    assert.equal(reply.responseCode, 1);
    const clipsOf = (x) => x.of('new_message').filter((m) => m.message_type === 2);
    for (const c of channels) await c.until((x) => clipsOf(x).length === 1, 'the clip announced');
    const [announced] = clipsOf(channels[1]);
    assert.equal(announced.message_type, 2);
    assert.equal(announced.player_id, roomUserId(a));
    assert.equal(announced.user_name, 'Ann');
    assert.equal(announced.chat_preference, 2);
    const url = new URL(announced.message);
    assert.equal(url.protocol, 'https:');
    assert.equal(url.host, `127.0.0.1:${server.port}`);
    const served = await server.raw('GET', url.pathname);
    assert.equal(served.status, 200);
    assert.equal(served.text, clip);
  } finally {
    for (const c of channels) c.close();
  }
});

test('an upload from outside the room or without a clip is refused and announced to nobody', async () => {
  const { a, b, roomId, roomUserId, channels } = await seated();
  const stranger = await server.player('Cid');
  const clip = clipBody(Buffer.from('x').toString('base64'));
  const cases = [
    { what: 'a player not in the room', p: stranger, params: { room_id: roomId, room_user_id: roomUserId(a) }, body: clip },
    { what: 'another seat\'s room player id', p: b, params: { room_id: roomId, room_user_id: roomUserId(a) }, body: clip },
    { what: 'a room that does not exist', p: a, params: { room_id: 1, room_user_id: roomUserId(a) }, body: clip },
    { what: 'no audio_file part', p: a, params: { room_id: roomId, room_user_id: roomUserId(a) },
      body: clipBody('eA==', 'other') },
    { what: 'an empty clip', p: a, params: { room_id: roomId, room_user_id: roomUserId(a) }, body: clipBody('') },
    { what: 'text that is not base64', p: a, params: { room_id: roomId, room_user_id: roomUserId(a) },
      body: clipBody('<html>') },
  ];
  try {
    for (const c of cases) {
      const reply = await upload(c.p, c.params, c.body);
      assert.notEqual(reply.responseCode, 1, c.what);
      assert.equal(reply.responseMsg === false || typeof reply.responseMsg === 'string', true, c.what);
    }
    // A text line after them reaches the table first: nothing was announced.
    channels[0].emit('message', { room_id: roomId, player_id: roomUserId(a), access_token: a.access_token,
      user_name: 'Ann', message: 'after', chat_preference: 2 });
    await channels[1].until((x) => x.of('new_message').some((m) => m.message === 'after'), 'the text line');
    assert.deepEqual(channels[1].of('new_message').filter((m) => m.message_type === 2), []);
  } finally {
    for (const c of channels) c.close();
  }
});
