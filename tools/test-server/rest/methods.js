'use strict';
// The methods of the game server's request interface. Each takes the
// parameters (query and form body merged) and the signed-in player, and
// returns { code, msg, info } for the reply envelope.
const store = require('./state');
const randomRooms = require('./random-rooms');
const clips = require('./clips');

const OFFENSIVE = /offensive/i;

function ok(msg) { return { code: 1, msg, info: false }; }
function code(c, msg = false) { return { code: c, msg, info: false }; }
function int(v) { return v === undefined ? 0 : Number(v); }
// Ids are kept as strings and written as JSON numbers (they may pass 2^53
// only in tests that write them by hand, see numberText).
function idOf(v) { return v === undefined ? '' : String(v); }

function publicRecord(p) {
  return {
    user_id: { raw: p.user_id }, name: p.name, gender: p.gender, coin: p.coin,
    online_preference: p.online_preference, facebook_id: p.facebook_id ? { raw: p.facebook_id } : 0,
    last_notification_id: p.last_notification_id, profile_category: p.profile_category,
    total_match: p.total_match, match_won: p.match_won, match_lost: p.match_lost,
    normal_rank: p.normal_rank, smart_rank: p.smart_rank,
  };
}

function roomEntry(room, userId) {
  const s = store.get();
  const p = s.players.get(userId) || { user_id: userId, name: '', gender: 1, profile_category: 1 };
  return {
    user_id: { raw: p.user_id }, room_user_id: room.roomUserIds[userId], name: p.name,
    gender: p.gender, profile_category: p.profile_category,
    facebook_id: p.facebook_id ? { raw: p.facebook_id } : 0,
  };
}

function newRoom(size, userIds) {
  const s = store.get();
  const room = {
    id: s.nextRoomId++, size, userIds: [], roomUserIds: {}, status: 0, remaining_time: 30,
    socket_wait_time: 10.5, socket_round_over_wait_time: 2.5,
  };
  for (const u of userIds) joinUser(room, u);
  s.rooms.set(room.id, room);
  return room;
}

function joinUser(room, userId) {
  const s = store.get();
  if (room.userIds.includes(userId)) return;
  room.userIds.push(userId);
  room.roomUserIds[userId] = s.nextRoomUserId++;
  if (room.userIds.length >= room.size) room.status = 1;
}

const methods = {
  'user.login'(q) {
    const s = store.get();
    if (OFFENSIVE.test(q.name || '')) return code(237, {});
    let p = store.playerByGoogleId(q.google_id || '');
    if (!p) p = store.addPlayer({ google_id: q.google_id, name: q.name });
    else p.access_token = store.newToken();
    if (q.android_push_token) p.push_token = q.android_push_token;
    void s;
    return ok({ user_id: { raw: p.user_id }, access_token: p.access_token });
  },
  'user.linkAccount'(q, me) {
    const s = store.get();
    // A token of the local social network stands for its user, whose id
    // becomes the player's social id; any other text is the account itself.
    const socialId = require('../lib/social').accountOf(q.account_id);
    const account = socialId || q.account_id || '';
    const owner = s.accounts.get(account);
    if (owner === undefined || owner === me.user_id) {
      s.accounts.set(account, me.user_id);
      if (socialId) me.facebook_id = socialId;
      return ok({ user_id: { raw: me.user_id } });
    }
    if (int(q.force_link) !== 1) return code(228, { user_id: { raw: owner } });
    const other = s.players.get(owner);
    other.access_token = store.newToken();
    return ok({ user_id: { raw: owner }, access_token: other.access_token });
  },
  'user.update'(q, me) {
    if (q.name !== undefined) {
      if (OFFENSIVE.test(q.name)) return code(237, {});
      me.name = q.name;
    }
    for (const k of ['profile_category', 'online_preference', 'gender']) if (q[k] !== undefined) me[k] = int(q[k]);
    if (q.coin !== undefined) me.coin += int(q.coin);
    if (q.last_notification_id !== undefined) me.last_notification_id = int(q.last_notification_id);
    return ok({});
  },
  'user.getDetail'(q) {
    const p = store.get().players.get(idOf(q.other_user_id));
    return ok(p ? publicRecord(p) : {});
  },
  'buddyRoom.getUserList'(q) {
    const ids = (q.fb_friend_list || '').split(',').filter(Boolean);
    const out = [];
    for (const p of store.get().players.values()) {
      if (p.facebook_id && ids.includes(p.facebook_id)) {
        out.push({ facebook_id: { raw: p.facebook_id }, user_id: { raw: p.user_id }, is_online: p.is_online,
          gender: p.gender, profile_category: p.profile_category });
      }
    }
    return ok({ fb_friends: out });
  },
  'room.join'(q, me) {
    const size = int(q.type) + 2;
    if (!randomRooms.validSize(size)) return code(3, false);
    return ok({ room_id: randomRooms.seat(size, me.user_id).id });
  },
  'room.getStatus'(q) {
    const room = store.get().rooms.get(int(q.room_id));
    if (!room) return code(2, false);
    return ok({
      status: room.status, socket_wait_time: room.socket_wait_time,
      socket_round_over_wait_time: room.socket_round_over_wait_time, total_players: room.size,
      remaining_time: randomRooms.remainingSeconds(room), room_user_list: room.userIds.map((u) => roomEntry(room, u)),
    });
  },
  'buddyRoom.start'(q, me) {
    const s = store.get();
    let ids;
    if (int(q.buddyRoomType) === 2) {
      const saved = s.savedRooms.get(int(q.buddy_room_id));
      if (!saved) return code(3, {});
      ids = saved.userIds;
    } else {
      ids = (q.user_id_list || '').split(',').filter(Boolean);
    }
    const room = newRoom(ids.length + 1, [me.user_id]);
    room.buddy = true;
    randomRooms.buddyRoomOpened(room);
    for (const u of ids) {
      const roomUserId = s.nextRoomUserId++;
      s.invitations.set(roomUserId, { roomId: room.id, userId: u, state: 'open' });
      store.addNotification(u, { notification_type: 1, message: `${me.name} invites you`, message_id: `m${roomUserId}`,
        data: { room_id: room.id, user_id: { raw: me.user_id }, room_user_id: roomUserId } });
    }
    return ok({ room_id: room.id });
  },
  'buddyRoom.respond'(q, me) {
    const s = store.get();
    const inv = s.invitations.get(int(q.room_user_id));
    if (!inv || inv.state === 'expired') return code(235, {});
    const room = s.rooms.get(inv.roomId);
    if (!room || room.status !== 0 || inv.state === 'answered') return code(229, {});
    inv.state = 'answered';
    if (int(q.type) !== 1) return ok({});
    joinUser(room, me.user_id);
    if (room.status === 1) randomRooms.buddyRoomFull(room);
    return ok({ room_id: room.id });
  },
  'room.sendAudioFile'(q, me, request) {
    // A seated player's voice clip: kept for download and announced to the
    // table as a "new_message" whose text is its address.
    const room = store.get().rooms.get(int(q.room_id));
    if (!room || !room.userIds.includes(me.user_id)) return code(2, false);
    const roomUserId = room.roomUserIds[me.user_id];
    if (int(q.room_user_id) !== roomUserId) return code(2, false);
    const clip = clips.fromUpload(request);
    if (!clip.ok) return code(207, clip.reason);
    const url = clips.keep(clip.text, request.host);
    require('../lib/game-room').announce(room.id, 'new_message', {
      player_id: roomUserId, user_name: me.name, message: url, message_id: `a${clips.lastId()}`,
      chat_preference: int(q.chat_preference), message_type: 2,
    });
    return ok({ url });
  },
  'buddyRoom.save'(q, me) {
    const s = store.get();
    if (OFFENSIVE.test(q.buddy_room_name || '')) return code(237, { buddy_room_id: 0 });
    const userIds = (q.user_id_list || '').split(',').filter(Boolean);
    let id = int(q.buddy_room_id);
    if (!id || !s.savedRooms.has(id)) id = s.nextSavedRoomId++;
    s.savedRooms.set(id, { id, owner: me.user_id, name: q.buddy_room_name || '', userIds });
    return ok({ buddy_room_id: id });
  },
  'buddyRoom.delete'(q, me) {
    const s = store.get();
    const saved = s.savedRooms.get(int(q.buddy_room_id));
    if (!saved || saved.owner !== me.user_id) return code(3, false);
    s.savedRooms.delete(saved.id);
    return ok({});
  },
  'buddyRoom.savedList'(q, me) {
    const list = [...store.get().savedRooms.values()].filter((r) => r.owner === me.user_id).map((r) => ({
      buddy_room_id: r.id, buddy_room_name: r.name, buddy_players: r.userIds.map((u) => ({ user_id: { raw: u } })),
    }));
    return ok({ buddy_room_list: list });
  },
  'notification.get'(q, me) {
    const mine = store.get().notifications.filter((n) => n.userId === me.user_id);
    const newest = mine.length ? mine[mine.length - 1].id : 0;
    const after = int(q.last_notification_id);
    const limit = int(q.limit) || 10;
    const content = mine.filter((n) => n.id > after).slice(0, limit).map((n) => n.item);
    return ok({ last_notification_id: newest, content });
  },
  'leaderboard.global'(q) {
    return ok({ leaderboard: leaderboardRows([...store.get().players.values()], int(q.limit)) });
  },
  'leaderboard.friends'(q) {
    const ids = (q.fb_friends_id || '').split(',').filter(Boolean);
    const players = [...store.get().players.values()].filter((p) => p.facebook_id && ids.includes(p.facebook_id));
    return ok({ leaderboard: leaderboardRows(players, int(q.limit)) });
  },
  'user.addDebugData'(q, me) {
    const s = store.get();
    const id = s.nextTransactionId++;
    s.debugData.push({ id, userId: me.user_id, data: q.data || '' });
    return ok({ transaction_id: id });
  },
  'config.get'() {
    const s = store.get();
    return ok({ android_build_version: s.androidBuildVersion, ios_build_version: s.iosBuildVersion });
  },
  'user.block'(q, me) {
    const other = idOf(q.other_user_id);
    if (!store.get().players.has(other)) return code(3, false);
    if (int(q.type) === 1) me.blocked.add(other);
    else if (int(q.type) === 2) me.blocked.delete(other);
    return ok({});
  },
  'user.report'(q, me) {
    store.get().reports.push({ userId: me.user_id, chat_type: int(q.chat_type), message_id: q.message_id || '',
      message: q.message || '' });
    return ok({});
  },
  'user.blockedList'(q, me) {
    const s = store.get();
    const list = [...me.blocked].map((u) => s.players.get(u)).filter(Boolean)
      .map((p) => ({ user_id: { raw: p.user_id }, facebook_id: p.facebook_id ? { raw: p.facebook_id } : 0, name: p.name }));
    return ok({ player_list: list });
  },
};

function leaderboardRows(players, limit) {
  const sorted = [...players].sort((a, b) => b.coin - a.coin);
  return sorted.slice(0, limit || sorted.length).map((p, i) => ({
    user_id: { raw: p.user_id }, facebook_id: p.facebook_id ? { raw: p.facebook_id } : 0, name: p.name,
    normal_rank: i + 1, total_score: p.coin, gender: p.gender, profile_category: p.profile_category,
  }));
}

// Methods that need no signed-in player.
const PUBLIC = new Set(['user.login', 'config.get']);

module.exports = { methods, PUBLIC };
