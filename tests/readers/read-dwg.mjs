// Reads one drawing with one of the npm DWG readers and prints what it saw
// as one JSON object on stdout:
//
//   node read-dwg.mjs <libredwg-web|libdxfrw-web> <file.dwg>
//   node read-dwg.mjs palette      # ["#RRGGBB" of colour index 0..255]
//
// {reader, readerVersion, ok, error, version, messages,
//  entities: [{type, handle, layer, color, ...type fields}],
//  imageDefs: [{handle, file, size}], viewport: {center, height, width} | null}
//
// Both readers' entities are brought to one shape so that the C++ side can
// compare them: points are [x, y] or [x, y, z] arrays, colours are AutoCAD
// Color Index values (256 by layer, 0 by block), handles upper-case hex.
// Only model-space entities are listed. The exit status is 0 when the reader
// accepted the file, 1 when it did not, 2 on a usage error. With
// DWG_READER_DEBUG set in the environment, libdxfrw traces its parsing.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const here = dirname(fileURLToPath(import.meta.url));

const xyz = (p) => (p ? [p.x, p.y, p.z ?? 0] : null);
const xy = (p) => (p ? [p.x, p.y] : null);
const hex = (n) => Number(n).toString(16).toUpperCase();

function packageVersion(name) {
  return JSON.parse(readFileSync(join(here, 'node_modules', name, 'package.json'), 'utf8')).version;
}

// libdxfrw keeps the terminating NUL that R2000 strings carry in the file.
const text = (s) => String(s ?? '').replace(/\0+$/, '');

// Library code prints diagnostics through console.*; keep stdout for JSON.
function captureConsole(messages) {
  for (const level of ['log', 'info', 'warn', 'error', 'debug']) {
    console[level] = (...args) => messages.push(args.join(' '));
  }
}

function isModelSpaceName(name) {
  return String(name).toUpperCase() === '*MODEL_SPACE';
}

// ---------------------------------------------------------------- libredwg

async function readWithLibreDwg(bytes, report) {
  const { LibreDwg, Dwg_Error } = await import('@mlightcad/libredwg-web');
  const lib = await LibreDwg.create(join(here, 'node_modules/@mlightcad/libredwg-web/wasm'));
  const inputName = '/input.dwg';
  lib.FS.writeFile(inputName, bytes);
  const result = lib.dwg_read_file(inputName);
  lib.FS.unlink(inputName);
  // Any bit set is a failure, even the ones the library calls "non-critical".
  if (result.error !== 0) {
    const bits = Object.entries(Dwg_Error)
      .filter(([name, bit]) => typeof bit === 'number' && (result.error & bit) && isNaN(Number(name)))
      .map(([name]) => name);
    report.error = `dwg_read_file error 0x${result.error.toString(16)} (${bits.join('|')})`;
  }
  if (!result.data) return;
  report.version = lib.dwg_get_version_type(result.data)?.hdr ?? '';
  const db = lib.convert(result.data);
  lib.dwg_free(result.data);

  const imageDefs = (db.objects.IMAGEDEF ?? []).map((d) => ({
    handle: String(d.handle).toUpperCase(),
    file: d.fileName,
    size: xy(d.size),
  }));
  report.imageDefs = imageDefs;
  const modelSpace = db.tables.BLOCK_RECORD.entries.find((b) => isModelSpaceName(b.name));
  report.entities = (modelSpace?.entities ?? []).map((e) => libreDwgEntity(e, imageDefs));
  const active = db.tables.VPORT.entries.find((v) => String(v.name).toUpperCase() === '*ACTIVE');
  if (active) {
    report.viewport = {
      center: xy(active.center),
      height: active.viewHeight,
      width: active.viewHeight * active.aspectRatio,
    };
  }
  report.ok = result.error === 0;
}

function libreDwgEntity(e, imageDefs) {
  const out = {
    type: e.type,
    handle: String(e.handle).toUpperCase(),
    layer: e.layer,
    color: e.colorIndex,
  };
  switch (e.type) {
    case 'LINE':
      out.start = xyz(e.startPoint);
      out.end = xyz(e.endPoint);
      break;
    case 'POLYLINE2D':
      out.type = 'POLYLINE_2D';
      out.flags = e.flag;
      out.curveType = e.smoothType;
      out.vertices = e.vertices.map((v) => ({ point: xyz(v), flags: v.flag, bulge: v.bulge }));
      break;
    case 'HATCH':
      out.pattern = e.patternName;
      out.solid = e.solidFill === 1;
      out.loops = e.boundaryPaths.map((path) => ({
        flags: path.boundaryPathTypeFlag,
        edges: path.edges
          ? path.edges.map((edge) =>
              edge.type === 1
                ? { type: 'LINE', start: xy(edge.start), end: xy(edge.end) }
                : { type: ['', 'LINE', 'ARC', 'ELLIPSE', 'SPLINE'][edge.type] ?? String(edge.type) })
          : [],
        vertices: path.vertices ? path.vertices.map(xy) : [],
      }));
      break;
    case 'MTEXT':
      out.text = e.text;
      out.insertion = xyz(e.insertionPoint);
      out.height = e.textHeight;
      out.width = e.rectWidth;
      out.extents = [e.extentsWidth, e.extentsHeight];
      out.attachment = e.attachmentPoint;
      out.direction = xyz(e.direction);
      break;
    case 'IMAGE': {
      out.origin = xyz(e.position);
      out.u = xyz(e.uPixel);
      out.v = xyz(e.vPixel);
      out.size = xy(e.imageSize);
      out.clip = Boolean(e.clipping);
      const def = imageDefs.find((d) => d.handle === String(e.imageDefHandle).toUpperCase());
      out.file = def ? def.file : null;
      break;
    }
    case 'POLYLINE3D':
      out.type = 'POLYLINE_3D';
      break;
    default:
      break;
  }
  return out;
}

// ---------------------------------------------------------------- libdxfrw

async function readWithLibDxfrw(bytes, report) {
  const createModule = require('@mlightcad/libdxfrw-web/dist/libdxfrw.js');
  const m = await createModule({
    print: (line) => report.messages.push(line),
    printErr: (line) => report.messages.push(line),
  });
  const enumName = (enumeration, value) =>
    Object.keys(enumeration).find((k) => enumeration[k]?.value === value) ?? String(value);

  const database = new m.DRW_Database();
  const handler = new m.DRW_FileHandler();
  handler.database = database;
  const reader = new m.DRW_DwgR(bytes);
  // Its trace of every object it parses lands in "messages".
  if (process.env.DWG_READER_DEBUG) reader.setDebug(m.DRW_Dbg_Level.Debug);
  const accepted = reader.read(handler, false);
  report.version = enumName(m.DRW_Version, reader.getVersion().value);
  const error = reader.getError().value;
  if (!accepted) report.error = `read returned false (${enumName(m.DWR_Error, error)})`;

  const db = handler.database;
  const images = [];
  for (let i = 0; i < db.images.size(); i++) images.push(db.images.get(i));
  report.imageDefs = images.map((img) => ({ handle: hex(img.ref), file: text(img.path), size: [img.sizeu, img.sizev] }));

  const entities = db.mBlock.entities;
  for (let i = 0; i < entities.size(); i++) {
    const e = entities.get(i);
    if (e.space.value !== m.DRW_Space.ModelSpace.value) continue;
    report.entities.push(libDxfrwEntity(m, e, images, enumName));
  }
  for (let i = 0; i < db.viewports.size(); i++) {
    const v = db.viewports.get(i);
    if (text(v.name).toUpperCase() !== '*ACTIVE') continue;
    // In a DWG file the VPORT record holds the view width where DXF has the
    // aspect ratio; the reader stores that value in "ratio" unchanged.
    report.viewport = { center: xy(v.center), height: v.height, width: v.ratio };
  }
  reader.delete();
  handler.delete();
  database.delete();
  report.ok = accepted;
}

function libDxfrwEntity(m, e, images, enumName) {
  const kind = enumName(m.DRW_ETYPE, e.eType.value);
  const out = { type: kind, handle: hex(e.handle), layer: text(e.layer), color: e.color };
  switch (kind) {
    case 'LINE':
      out.start = xyz(e.basePoint);
      out.end = xyz(e.secPoint);
      break;
    case 'POLYLINE': {
      if (e.flags & 64) out.type = 'POLYFACE';
      else if (e.flags & 16) out.type = 'POLYGON_MESH';
      else if (e.flags & 8) out.type = 'POLYLINE_3D';
      else out.type = 'POLYLINE_2D';
      out.flags = e.flags;
      out.curveType = e.curvetype;
      const list = e.getVertexList();
      out.vertices = [];
      for (let i = 0; i < list.size(); i++) {
        const v = list.get(i);
        out.vertices.push({ point: xyz(v.basePoint), flags: v.flags, bulge: v.bulge });
      }
      break;
    }
    case 'HATCH': {
      out.pattern = text(e.name);
      out.solid = e.solid === 1;
      out.loops = [];
      const loops = e.getLoopList();
      for (let i = 0; i < loops.size(); i++) {
        const loop = loops.get(i);
        const edges = [];
        const vertices = [];
        const parts = loop.getObjList();
        for (let j = 0; j < parts.size(); j++) {
          const part = parts.get(j);
          const partKind = enumName(m.DRW_ETYPE, part.eType.value);
          if (partKind === 'LINE') {
            edges.push({ type: 'LINE', start: xy(part.basePoint), end: xy(part.secPoint) });
          } else if (partKind === 'LWPOLYLINE') {
            const list = part.getVertexList();
            for (let k = 0; k < list.size(); k++) vertices.push(xy(list.get(k)));
          } else {
            edges.push({ type: partKind });
          }
        }
        out.loops.push({ flags: loop.type, edges, vertices });
      }
      break;
    }
    case 'MTEXT':
      out.text = text(e.text);
      out.insertion = xyz(e.basePoint);
      out.height = e.height;
      out.width = e.widthScale;
      out.attachment = e.textGen;
      out.direction = xyz(e.secPoint);
      break;
    case 'IMAGE': {
      out.origin = xyz(e.basePoint);
      out.u = xyz(e.secPoint);
      out.v = xyz(e.vVector);
      out.size = [e.sizeu, e.sizev];
      out.clip = Boolean(e.clip);
      const linked = images.find((img) => img.handle === e.handle);
      out.file = linked ? text(linked.path) : null;
      break;
    }
    default:
      break;
  }
  return out;
}

// ---------------------------------------------------------------- main

const readers = {
  'libredwg-web': { pkg: '@mlightcad/libredwg-web', read: readWithLibreDwg },
  'libdxfrw-web': { pkg: '@mlightcad/libdxfrw-web', read: readWithLibDxfrw },
};

// The standard colour palette, as libredwg knows it, for checking the
// colours GDAL resolves to RGB.
async function printPalette() {
  const { LibreDwg } = await import('@mlightcad/libredwg-web');
  const lib = await LibreDwg.create(join(here, 'node_modules/@mlightcad/libredwg-web/wasm'));
  const rgb = [];
  for (let i = 0; i < 256; i++) rgb.push('#' + lib.dwg_rgb_palette_index(i).toString(16).toUpperCase().padStart(6, '0'));
  console.log(JSON.stringify(rgb));
}

const [readerName, file] = process.argv.slice(2);
if (readerName === 'palette') {
  await printPalette();
  process.exit(0);
}
const chosen = readers[readerName];
if (!chosen || !file) {
  process.stderr.write(`usage: node read-dwg.mjs <${Object.keys(readers).join('|')}> <file.dwg>\n`);
  process.exit(2);
}

const report = {
  reader: readerName,
  readerVersion: packageVersion(chosen.pkg),
  ok: false,
  error: '',
  version: '',
  messages: [],
  entities: [],
  imageDefs: [],
  viewport: null,
};
captureConsole(report.messages);
try {
  await chosen.read(new Uint8Array(readFileSync(file)), report);
} catch (err) {
  report.ok = false;
  report.error = `exception: ${err?.message ?? err}`;
}
if (!report.ok && !report.error) report.error = 'reader failed without an error code';
// Exit as soon as the report is written: Node 20 can hang while it tears
// down its task queues after a wasm module ran (nodejs/node#54918).
process.stdout.write(JSON.stringify(report) + '\n', () => process.exit(report.ok ? 0 : 1));
