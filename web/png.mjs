// What the build does to the project's 1-bit palette PNG files, with nothing
// but Node.js: make their white transparent.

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
