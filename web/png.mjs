// The few things the build does to the project's 1-bit palette PNG files,
// with nothing but Node.js: make their white transparent, and draw the icon
// larger for home screens.
import { deflateSync, inflateSync } from "node:zlib";

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
};
function chunksOf(png) {
  const chunks = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    chunks.push({ type: png.toString("latin1", at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return chunks;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  body.copy(out, 4);
  out.writeUInt32BE(crc32(body), 8 + data.length);
  return out;
}

const isWhite = (palette, index) =>
  palette[3 * index] === 255 && palette[3 * index + 1] === 255 && palette[3 * index + 2] === 255;

// The same palette PNG with its white transparent (a tRNS chunk after the
// palette).
export function withTransparentWhite(png) {
  const chunks = chunksOf(png);
  const palette = chunks.find((c) => c.type === "PLTE")?.data;
  if (!palette || chunks.some((c) => c.type === "tRNS")) return png;
  const alpha = Buffer.from(Array.from({ length: palette.length / 3 }, (_, i) => (isWhite(palette, i) ? 0 : 255)));
  const parts = [png.subarray(0, 8)];
  for (const { type, data } of chunks) {
    parts.push(chunk(type, data));
    if (type === "PLTE") parts.push(chunk("tRNS", alpha));
  }
  return Buffer.concat(parts);
}

// The pixels of a 1-bit palette PNG, as [width, height, ink(x, y)], ink true
// where the colour is not white.
function decodeOneBit(png) {
  const chunks = chunksOf(png);
  const header = chunks.find((c) => c.type === "IHDR").data;
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  if (header[8] !== 1 || header[9] !== 3 || header[12] !== 0) throw new Error("not a 1-bit palette PNG");
  const palette = chunks.find((c) => c.type === "PLTE").data;
  const raw = inflateSync(Buffer.concat(chunks.filter((c) => c.type === "IDAT").map((c) => c.data)));
  const stride = Math.ceil(width / 8);
  const rows = [];
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const left = i > 0 ? row[i - 1] : 0;
      const up = previous[i];
      const upLeft = i > 0 ? previous[i - 1] : 0;
      const paeth = () => {
        const p = left + up - upLeft;
        const [a, b, c] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        return a <= b && a <= c ? left : b <= c ? up : upLeft;
      };
      const add = [0, left, up, (left + up) >> 1, filter === 4 ? paeth() : 0][filter];
      row[i] = (row[i] + add) & 0xff;
    }
    rows.push(row);
    previous = row;
  }
  const ink = (x, y) => !isWhite(palette, (rows[y][x >> 3] >> (7 - (x & 7))) & 1);
  return [width, height, ink];
}

// A square grey PNG of size pixels: the picture scaled to fill share of it,
// centred, black ink on white.
export function pngSquare(png, size, share = 1) {
  const [width, height, ink] = decodeOneBit(png);
  const inner = Math.round(size * share);
  const offset = Math.floor((size - inner) / 2);
  const raw = Buffer.alloc(size * (size + 1), 255);
  for (let y = 0; y < size; ++y) {
    raw[y * (size + 1)] = 0; // no filter
    for (let x = 0; x < size; ++x) {
      const [u, v] = [x - offset, y - offset];
      if (u < 0 || v < 0 || u >= inner || v >= inner) continue;
      if (ink(Math.floor((u * width) / inner), Math.floor((v * height) / inner))) raw[y * (size + 1) + 1 + x] = 0;
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bit depth
  header[9] = 0; // greyscale
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(raw, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}
