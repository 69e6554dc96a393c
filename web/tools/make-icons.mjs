// Makes the page's app icons (web/icons) from a picture of the game: the robot in the street,
// cut square from web/screens/browser_gameplay.png and scaled down. Run by hand when the look
// changes: node web/tools/make-icons.mjs
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { decodePng } from '../tests/png.mjs';

const web = path.join(path.dirname(fileURLToPath(import.meta.url)), '..');


const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}
function encodePng({ w, h, px }) {
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0); ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8; ihdr[9] = 6;
  const raw = Buffer.alloc(h * (w * 4 + 1));
  for (let y = 0; y < h; y++) px.copy(raw, y * (w * 4 + 1) + 1, y * w * 4, (y + 1) * w * 4);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr),
    chunk('IDAT', zlib.deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

// The square at (x0, y0) of `side` pixels, averaged down (or stretched) to `size`, placed at
// `inset` on a `canvas`-sized square of the page's background colour.
function icon(img, x0, y0, side, size, canvas = size) {
  const out = { w: canvas, h: canvas, px: Buffer.alloc(canvas * canvas * 4) };
  for (let i = 0; i < canvas * canvas; i++) out.px.set([10, 15, 23, 255], i * 4);
  const inset = Math.floor((canvas - size) / 2);
  for (let y = 0; y < size; y++) for (let x = 0; x < size; x++) {
    const sx0 = x0 + (x * side) / size, sy0 = y0 + (y * side) / size, step = side / size;
    const acc = [0, 0, 0];
    let n = 0;
    for (let sy = Math.floor(sy0); sy < Math.max(Math.floor(sy0) + 1, Math.ceil(sy0 + step)); sy++)
      for (let sx = Math.floor(sx0); sx < Math.max(Math.floor(sx0) + 1, Math.ceil(sx0 + step)); sx++) {
        const i = (sy * img.w + sx) * 4;
        for (let k = 0; k < 3; k++) acc[k] += img.px[i + k];
        n++;
      }
    const o = ((y + inset) * canvas + x + inset) * 4;
    out.px.set([acc[0] / n, acc[1] / n, acc[2] / n, 255].map(Math.round), o);
  }
  return out;
}

const shot = decodePng(fs.readFileSync(path.join(web, 'screens', 'browser_gameplay.png')));
const [x0, y0, side] = [385, 245, 190];  // the robot, from its head to its feet
fs.mkdirSync(path.join(web, 'icons'), { recursive: true });
fs.writeFileSync(path.join(web, 'icons', 'icon-192.png'), encodePng(icon(shot, x0, y0, side, 192)));
fs.writeFileSync(path.join(web, 'icons', 'icon-512.png'), encodePng(icon(shot, x0, y0, side, 512)));
// Launchers cut maskable icons to a circle of 80 %: the robot inside it.
fs.writeFileSync(path.join(web, 'icons', 'icon-maskable-512.png'), encodePng(icon(shot, x0, y0, side, 400, 512)));
console.log('icons written to web/icons');
