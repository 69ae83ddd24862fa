'use strict';
// Parts of a multipart/form-data body, enough for the tests: name,
// filename, content type and the content of each part.
function parseMultipart(body, contentType) {
  const match = /boundary=("?)([^";]+)\1/.exec(contentType || '');
  if (!match) return null;
  const delimiter = Buffer.from(`--${match[2]}`);
  const parts = [];
  let pos = body.indexOf(delimiter);
  while (pos >= 0) {
    pos += delimiter.length;
    if (body.slice(pos, pos + 2).toString() === '--') break;
    const headerEnd = body.indexOf('\r\n\r\n', pos);
    if (headerEnd < 0) return null;
    const headers = body.slice(pos, headerEnd).toString().trim().split('\r\n');
    const next = body.indexOf(delimiter, headerEnd);
    if (next < 0) return null;
    // The content ends before the CR LF that precedes the next delimiter.
    let contentEnd = next;
    if (body.slice(next - 2, next).toString() === '\r\n') contentEnd = next - 2;
    const part = { headers, content: body.slice(headerEnd + 4, contentEnd).toString('utf8') };
    for (const h of headers) {
      const name = /name="([^"]*)"/.exec(h);
      const filename = /filename="([^"]*)"/.exec(h);
      if (/^content-disposition:/i.test(h)) {
        if (name) part.name = name[1];
        if (filename) part.filename = filename[1];
      }
      if (/^content-type:/i.test(h)) part.contentType = h.split(':')[1].trim();
    }
    parts.push(part);
    pos = next;
  }
  return parts;
}

module.exports = { parseMultipart };
