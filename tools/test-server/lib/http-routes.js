'use strict';
// HTTP endpoints the network tests talk to. Each answers one kind of
// behaviour a client must cope with: echoing, a given status, a body of a
// given size, a body cut short, a server that never answers.

function readBody(req) {
  return new Promise((resolve) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => resolve(Buffer.concat(chunks)));
  });
}

const { parseMultipart } = require('./multipart');

function pattern(size) {
  const buf = Buffer.alloc(size);
  for (let i = 0; i < size; i++) buf[i] = i % 251;
  return buf;
}

// A PNG of one colour, for the picture services of a social network.
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function pngChunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}
function solidPng(width, height, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bit depth
  header[9] = 6; // RGBA
  const row = Buffer.alloc(1 + width * 4);
  for (let x = 0; x < width; x++) Buffer.from(rgba).copy(row, 1 + x * 4);
  const rows = Buffer.concat(Array.from({ length: height }, () => row));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    pngChunk('IHDR', header),
    pngChunk('IDAT', require('zlib').deflateSync(rows)),
    pngChunk('IEND', Buffer.alloc(0)),
  ]);
}

function json(res, status, value) {
  const text = JSON.stringify(value);
  res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

const hanging = new Set();

async function handle(req, res) {
  const url = new URL(req.url, 'https://localhost');
  const parts = url.pathname.split('/').filter(Boolean);
  const route = parts[0] || '';
  const arg = parts[1];

  if (route === 'echo') {
    const body = await readBody(req);
    return json(res, 200, {
      method: req.method,
      path: url.pathname,
      query: Object.fromEntries(url.searchParams),
      headers: req.headers,
      rawHeaders: req.rawHeaders,
      body: body.toString('utf8'),
      bodyBase64: body.toString('base64'),
      multipart: parseMultipart(body, req.headers['content-type']),
    });
  }
  if (route === 'raw') {
    // The bytes given in ?b64= (base64), served with ?type= (a picture, say).
    const body = Buffer.from(url.searchParams.get('b64') || '', 'base64');
    const type = url.searchParams.get('type') || 'application/octet-stream';
    res.writeHead(200, { 'Content-Type': type, 'Content-Length': body.length });
    return res.end(body);
  }
  if (route === 'status') {
    const code = Number(arg) || 500;
    res.writeHead(code, { 'Content-Type': 'text/plain' });
    return res.end(`status ${code}`);
  }
  if (route === 'bytes') {
    // A body of the given size; ?chunk=N&delay=MS sends it slowly.
    const body = pattern(Number(arg) || 0);
    const chunk = Number(url.searchParams.get('chunk')) || body.length || 1;
    const delay = Number(url.searchParams.get('delay')) || 0;
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': body.length });
    let offset = 0;
    const step = () => {
      if (res.destroyed) return;
      if (offset >= body.length) return res.end();
      res.write(body.slice(offset, offset + chunk));
      offset += chunk;
      if (delay) setTimeout(step, delay); else step();
    };
    return step();
  }
  if (route === 'truncated') {
    // Announces the whole size, sends half, then drops the connection.
    const size = Number(arg) || 1000;
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': size });
    res.write(pattern(Math.floor(size / 2)));
    return setTimeout(() => req.socket.destroy(), 50);
  }
  if (route === 'hang') {
    // Never answers; the socket is kept until the client gives up.
    hanging.add(res);
    res.on('close', () => hanging.delete(res));
    return undefined;
  }
  if (route === 'pictures' && parts[2] === 'picture') {
    // A user's picture as a social network serves it: /pictures/ID/picture
    // ?height=H&width=W (at most 1024 each), in the colour ?rgba=R,G,B,A
    // (opaque blue unless given).
    const side = (name) => Math.min(1024, Math.max(1, Number(url.searchParams.get(name)) || 50));
    const rgba = (url.searchParams.get('rgba') || '0,0,255,255').split(',').map((v) => Number(v) & 255);
    const body = solidPng(side('width'), side('height'), rgba.concat([255, 255, 255, 255]).slice(0, 4));
    res.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': body.length });
    return res.end(body);
  }
  if (route === 'clip') {
    // A voice clip as the game server serves it: base64 text of the bytes
    // (here the URL-decoded argument).
    res.writeHead(200, { 'Content-Type': 'text/plain' });
    return res.end(Buffer.from(decodeURIComponent(arg || ''), 'utf8').toString('base64'));
  }
  return json(res, 404, { error: 'no such route' });
}

function attach(server) {
  server.on('request', (req, res) => {
    // socket.io answers its own path itself.
    if (req.url.startsWith('/socket.io/')) return;
    // The game server's interface answers its own paths (rest/).
    if (require('../rest').claims(req.url)) return;
    // So does the social network of the desktop kit (social.js).
    if (require('./social').claims(req.url)) return;
    handle(req, res).catch((err) => {
      if (!res.headersSent) json(res, 500, { error: String(err) });
    });
  });
}

module.exports = { attach, parseMultipart };
