'use strict';
// What the test server's own tests share: the server as a child process on a
// free port (with a throw-away certificate), its control routes, and
// socket.io clients that keep every event they receive.
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const https = require('https');
const os = require('os');
const path = require('path');
const { io } = require('socket.io-client');

const SERVER = path.join(__dirname, '..', 'server.js');

function makeCertificate(dir) {
  const cert = path.join(dir, 'server.pem');
  const key = path.join(dir, 'server.key');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes',
    '-days', '2', '-subj', '/CN=127.0.0.1', '-addext', 'subjectAltName=IP:127.0.0.1',
    '-keyout', key, '-out', cert], { stdio: 'ignore' });
  return { cert, key };
}

class Server {
  async start(extraArgs = []) {
    this.dir = fs.mkdtempSync(path.join(os.tmpdir(), 'game-server-test-'));
    const { cert, key } = makeCertificate(this.dir);
    this.ca = fs.readFileSync(cert);
    this.log = '';
    this.child = spawn(process.execPath, [SERVER, '--cert', cert, '--key', key, '--port', '0', ...extraArgs],
      { stdio: ['ignore', 'pipe', 'pipe'] });
    this.child.stderr.on('data', (d) => { this.log += d; });
    this.port = await new Promise((resolve, reject) => {
      let out = '';
      this.child.stdout.on('data', (d) => {
        out += d;
        const line = out.split('\n')[0];
        if (out.includes('\n')) resolve(JSON.parse(line).port);
      });
      this.child.on('exit', (code) => reject(new Error(`server exited with ${code}: ${this.log}`)));
    });
  }

  stop() {
    if (this.child) this.child.kill('SIGTERM');
    fs.rmSync(this.dir, { recursive: true, force: true });
  }

  // Until the child has exited (after stop()).
  ended() {
    return new Promise((resolve) => {
      if (!this.child || this.child.exitCode !== null) return resolve();
      this.child.once('exit', () => resolve());
    });
  }

  request(method, route, body) {
    return new Promise((resolve, reject) => {
      const text = body === undefined ? '' : JSON.stringify(body);
      const req = https.request({ host: '127.0.0.1', port: this.port, path: route, method, ca: this.ca,
        headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(text) } }, (res) => {
        let data = '';
        res.on('data', (d) => { data += d; });
        res.on('end', () => resolve({ status: res.statusCode, body: data ? JSON.parse(data) : null }));
      });
      req.on('error', reject);
      req.end(text);
    });
  }

  // Any request with the body and headers as given: { status, text }.
  raw(method, route, body = '', headers = {}) {
    return new Promise((resolve, reject) => {
      const req = https.request({ host: '127.0.0.1', port: this.port, path: route, method, ca: this.ca,
        headers: { 'Content-Length': Buffer.byteLength(body), ...headers } }, (res) => {
        let text = '';
        res.on('data', (d) => { text += d; });
        res.on('end', () => resolve({ status: res.statusCode, text }));
      });
      req.on('error', reject);
      req.end(body);
    });
  }

  async control(route, body) {
    const { status, body: reply } = await this.request(body === undefined ? 'GET' : 'POST', `/__game/${route}`, body);
    if (status !== 200) throw new Error(`${route}: ${status} ${JSON.stringify(reply)}`);
    return reply;
  }

  // A player of the request interface: { user_id, access_token }.
  async player(name) {
    const p = await this.control('player', { name });
    return { user_id: String(p.user_id), access_token: p.access_token };
  }

  // One method of the request interface as `player`; the reply envelope.
  async call(player, method, params = {}) {
    const query = new URLSearchParams({ applicationKey: '60718', user_id: player.user_id,
      access_token: player.access_token, methodName: method, ...params });
    const { body } = await this.request('GET', `/V3/PHP/rest.php?${query}`);
    return body;
  }

  // A connected game-room client; events are kept as parsed JSON.
  async client() {
    const socket = io(`https://127.0.0.1:${this.port}`, { transports: ['websocket'], ca: this.ca, reconnection: false,
      forceNew: true });
    const c = new Client(socket);
    await new Promise((resolve, reject) => {
      socket.once('connect', resolve);
      socket.once('connect_error', reject);
    });
    return c;
  }
}

class Client {
  constructor(socket) {
    this.socket = socket;
    this.events = [];
    this.waiters = [];
    socket.onAny((event, arg) => {
      let value = arg;
      try { value = JSON.parse(arg); } catch (e) { /* kept as it came */ }
      this.events.push({ event, value });
      this.waiters = this.waiters.filter((w) => !w.check());
    });
  }

  of(event) { return this.events.filter((e) => e.event === event).map((e) => e.value); }
  records() { return this.of('card_played'); }

  // Resolves once `predicate(client)` holds; fails the test after `ms`.
  until(predicate, what, ms = 5000) {
    return new Promise((resolve, reject) => {
      const w = {};
      const timer = setTimeout(() => reject(new Error(`timed out waiting for ${what}`)), ms);
      w.check = () => {
        if (!predicate(this)) return false;
        clearTimeout(timer);
        resolve();
        return true;
      };
      if (!w.check()) this.waiters.push(w);
    });
  }

  emit(event, value) { this.socket.emit(event, JSON.stringify(value)); }
  close() { this.socket.disconnect(); }
}

module.exports = { Server };
