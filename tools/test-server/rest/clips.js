'use strict';
// Voice clips of room.sendAudioFile: the multipart part "audio_file" holds
// the clip as base64 text; the server keeps that text and serves it as it
// came at an address on its own host, which the table's players download.
const { parseMultipart } = require('../lib/multipart');
const store = require('./state');

const PATH = '/V3/audio/';
// As much as a client takes for one clip.
const MAX_CLIP_CHARS = 4 * 1024 * 1024;
const BASE64 = /^[A-Za-z0-9+/]*={0,2}$/;

function fromUpload(request) {
  const parts = parseMultipart(request.body, request.contentType);
  const part = parts && parts.find((p) => p.name === 'audio_file');
  if (!part) return { ok: false, reason: 'no audio_file part' };
  const text = part.content.trim();
  if (!text || text.length > MAX_CLIP_CHARS || !BASE64.test(text)) return { ok: false, reason: 'not a clip' };
  return { ok: true, text };
}

// Keeps the clip and answers its address on `host` (the Host the client used).
function keep(text, host) {
  const s = store.get();
  const id = s.nextClipId++;
  s.clips.set(id, text);
  return `https://${host}${PATH}${id}.mp3`;
}

function lastId() { return store.get().nextClipId - 1; }

function serve(pathname, res) {
  const id = Number(pathname.slice(PATH.length).replace(/\.mp3$/, ''));
  const text = store.get().clips.get(id);
  if (text === undefined) {
    res.writeHead(404, { 'Content-Type': 'text/plain' });
    return res.end('no such clip');
  }
  res.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': Buffer.byteLength(text) });
  return res.end(text);
}

module.exports = { PATH, fromUpload, keep, lastId, serve };
