#include "kit/dwg_header_variables.h"

#include <cstdio>

#include "kit/db_database.h"
#include "kit/dwg_object_writer.h"

namespace {

constexpr uint8_t kHandleSeed = 0;
constexpr double kEmptyExtent = 1e20;

class HeaderWriter {
 public:
  explicit HeaderWriter(DwgBitStream& out) : out_(out) {}
  void b(bool value) { out_.writeB(value); }
  void bs(uint16_t value) { out_.writeBS(value); }
  void bl(uint32_t value) { out_.writeBL(value); }
  void bd(double value) { out_.writeBD(value); }
  void tv(const char* text) { out_.writeTV(text); }
  void tv(const std::string& text) { out_.writeTV(text); }
  void point(const OdGePoint3d& p) { out_.write3BD(p); }
  void vector(const OdGeVector3d& v) { out_.write3BD(v); }
  void point2(const OdGePoint2d& p) { out_.write2RD(p); }
  void handle(uint8_t code, OdDbObjectId id) { out_.writeH(code, id.handle()); }
  void null(uint8_t code = DwgRef::kHardPointer) { out_.writeH(code, 0); }
  void date(std::time_t time) {
    const DwgDate date = dwgDate(time);
    bl(date.day);
    bl(date.milliseconds);
  }
  void elapsed() {
    bl(0);
    bl(0);
  }
  // A space's insertion base, extents, limits, elevation and world UCS.
  void space(const OdGePoint3d& extentsMin, const OdGePoint3d& extentsMax, bool metric) {
    point({});
    point(extentsMin);
    point(extentsMax);
    point2({0, 0});
    point2(metric ? OdGePoint2d{420, 297} : OdGePoint2d{12, 9});
    bd(0.0);
    point({});
    vector({1, 0, 0});
    vector({0, 1, 0});
    null();  // UCS name
    null();  // orthographic reference
    bs(0);   // not orthographic
    null();  // base UCS
    for (int i = 0; i < 6; ++i) point({});  // orthographic origins: top, bottom, left, right, front, back
  }

 private:
  DwgBitStream& out_;
};

// A GUID-shaped text that stays the same for one database.
std::string guidFor(std::time_t created, unsigned salt) {
  const unsigned long long seed = static_cast<unsigned long long>(created) * 2654435761ull + salt;
  char text[40];
  std::snprintf(text, sizeof text, "{%08llX-%04llX-%04llX-%04llX-%012llX}", seed & 0xFFFFFFFFull,
                (seed >> 32) & 0xFFFF, 0x4000 | ((seed >> 48) & 0x0FFF), 0x8000ull | (salt & 0x3FFFu),
                (seed * 0x9E3779B97F4A7C15ull) & 0xFFFFFFFFFFFFull);
  return text;
}

}  // namespace

DwgDate dwgDate(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  const std::time_t asIfUtc = timegm(&local);
  constexpr long kJulianDayOfUnixEpoch = 2440588;
  const long long days = asIfUtc >= 0 ? asIfUtc / 86400 : (asIfUtc - 86399) / 86400;
  return {static_cast<uint32_t>(kJulianDayOfUnixEpoch + days), static_cast<uint32_t>((asIfUtc - days * 86400) * 1000)};
}

void writeDwgHeaderVariables(const OdDbDatabase& db, const OdGeExtents3d& modelExtents, const DwgSaveInfo& saveInfo,
                             DwgBitStream& out) {
  HeaderWriter h(out);
  const bool metric = db.getMEASUREMENT() == OdDb::kMetric;

  for (double ratio : {412148564080.0, 1.0, 1.0, 1.0}) h.bd(ratio);
  for (const char* name : {"m", "", "", ""}) h.tv(name);
  h.bl(0);  // two longs AutoCAD leaves at zero
  h.bl(0);
  h.null();  // current viewport entity header: none
  h.b(true);   // DIMASO
  h.b(true);   // DIMSHO
  h.b(false);  // PLINEGEN
  h.b(false);  // ORTHOMODE
  h.b(true);   // REGENMODE
  h.b(true);   // FILLMODE
  h.b(false);  // QTEXTMODE
  h.b(true);   // PSLTSCALE
  h.b(false);  // LIMCHECK
  h.b(true);   // USRTIMER
  h.b(false);  // SKPOLY
  h.b(false);  // ANGDIR
  h.b(false);  // SPLFRAME
  h.b(false);  // MIRRTEXT
  h.b(true);   // WORLDVIEW
  h.b(true);   // TILEMODE
  h.b(false);  // PLIMCHECK
  h.b(true);   // VISRETAIN
  h.b(false);  // DISPSILH
  h.b(false);  // PELLIPSE
  // PROXYGRAPHICS, TREEDEPTH, LUNITS, LUPREC, AUNITS, AUPREC, ATTMODE, PDMODE, USERI1-5
  for (uint16_t value : {1, 3020, 2, 4, 0, 0, 1, 0, 0, 0, 0, 0, 0}) h.bs(value);
  // SPLINESEGS, SURFU, SURFV, SURFTYPE, SURFTAB1, SURFTAB2, SPLINETYPE, SHADEDGE, SHADEDIF,
  // UNITMODE, MAXACTVP, ISOLINES, CMLJUST, TEXTQLTY
  for (uint16_t value : {8, 6, 6, 6, 6, 6, 6, 3, 70, 0, 64, 4, 0, 50}) h.bs(value);
  // LTSCALE, TEXTSIZE, TRACEWID, SKETCHINC, FILLETRAD, THICKNESS, ANGBASE, PDSIZE, PLINEWID,
  // USERR1-5, CHAMFERA-D, FACETRES, CMLSCALE, CELTSCALE
  for (double value : {1.0, 0.2, 0.05, 0.1, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                       0.5, 1.0, 1.0})
    h.bd(value);
  h.tv(".");  // MENU, as AutoCAD writes it
  h.date(saveInfo.created);
  h.date(saveInfo.updated);
  h.elapsed();  // TDINDWG
  h.elapsed();  // TDUSRTIMER
  out.writeCMC(256);  // CECOLOR by layer
  out.writeH(kHandleSeed, db.handseed());
  h.handle(DwgRef::kHardPointer, db.getLayerZeroId());          // CLAYER
  h.handle(DwgRef::kHardPointer, db.getTextStyleStandardId());  // TEXTSTYLE
  h.handle(DwgRef::kHardPointer, db.getLinetypeByLayerId());    // CELTYPE
  h.handle(DwgRef::kHardPointer, db.getDimStyleStandardId());   // DIMSTYLE
  h.handle(DwgRef::kHardPointer, db.getMLineStyleStandardId()); // CMLSTYLE
  h.bd(0.0);  // PSVPSCALE

  // Paper space, empty; then model space, with the extents of what it holds.
  const OdGePoint3d emptyMin{kEmptyExtent, kEmptyExtent, kEmptyExtent};
  const OdGePoint3d emptyMax{-kEmptyExtent, -kEmptyExtent, -kEmptyExtent};
  h.space(emptyMin, emptyMax, metric);
  h.space(modelExtents.isValid() ? modelExtents.min : emptyMin, modelExtents.isValid() ? modelExtents.max : emptyMax,
          metric);
  h.tv("");  // DIMPOST
  h.tv("");  // DIMAPOST

  // Dimension variables, as the Standard dimension style has them.
  for (double value : {1.0, 0.18, 0.0625, 0.38, 0.18, 0.0, 0.0, 0.0, 0.0})
    h.bd(value);  // DIMSCALE, DIMASZ, DIMEXO, DIMDLI, DIMEXE, DIMRND, DIMDLE, DIMTP, DIMTM
  for (bool value : {false, false, true, true, false, false}) h.b(value);  // DIMTOL .. DIMSE2
  for (uint16_t value : {0, 0, 0}) h.bs(value);                            // DIMTAD, DIMZIN, DIMAZIN
  for (double value : {0.18, 0.09, 0.0, 25.4, 1.0, 0.0, 1.0, 0.09})
    h.bd(value);  // DIMTXT, DIMCEN, DIMTSZ, DIMALTF, DIMLFAC, DIMTVP, DIMTFAC, DIMGAP
  h.bd(0.0);      // DIMALTRND
  h.b(false);     // DIMALT
  h.bs(2);        // DIMALTD
  for (int i = 0; i < 4; ++i) h.b(false);  // DIMTOFL, DIMSAH, DIMTIX, DIMSOXD
  for (int i = 0; i < 3; ++i) out.writeCMC(0);  // DIMCLRD, DIMCLRE, DIMCLRT
  // DIMADEC, DIMDEC, DIMTDEC, DIMALTU, DIMALTTD, DIMAUNIT, DIMFRAC, DIMLUNIT, DIMDSEP, DIMTMOVE, DIMJUST
  for (uint16_t value : {0, 4, 4, 2, 2, 0, 0, 2, int{'.'}, 0, 0}) h.bs(value);
  h.b(false);  // DIMSD1
  h.b(false);  // DIMSD2
  for (uint16_t value : {1, 0, 0, 0}) h.bs(value);  // DIMTOLJ, DIMTZIN, DIMALTZ, DIMALTTZ
  h.b(false);  // DIMUPT
  h.bs(3);     // DIMATFIT
  h.handle(DwgRef::kHardPointer, db.getTextStyleStandardId());  // DIMTXSTY
  for (int i = 0; i < 4; ++i) h.null();                         // DIMLDRBLK, DIMBLK, DIMBLK1, DIMBLK2
  h.bs(static_cast<uint16_t>(-2));  // DIMLWD by block
  h.bs(static_cast<uint16_t>(-2));  // DIMLWE by block

  for (OdDbObjectId table : {db.getBlockTableId(), db.getLayerTableId(), db.getTextStyleTableId(),
                             db.getLinetypeTableId(), db.getViewTableId(), db.getUCSTableId(),
                             db.getViewportTableId(), db.getRegAppTableId(), db.getDimStyleTableId(),
                             db.getViewportEntityTableId()})
    h.handle(DwgRef::kHardOwner, table);
  h.handle(DwgRef::kHardPointer, db.getGroupDictionaryId());
  h.handle(DwgRef::kHardPointer, db.getMLStyleDictionaryId());
  h.handle(DwgRef::kHardOwner, db.getNamedObjectsDictionaryId());
  h.bs(1);   // TSTACKALIGN
  h.bs(70);  // TSTACKSIZE
  h.tv("");  // HYPERLINKBASE
  h.tv("");  // STYLESHEET
  h.handle(DwgRef::kHardPointer, db.getLayoutDictionaryId());
  h.handle(DwgRef::kHardPointer, db.getPlotSettingsDictionaryId());
  h.handle(DwgRef::kHardPointer, db.getPlotStyleNameDictionaryId());
  // Lineweight by layer (29), lineweights not displayed, long names, colour-dependent plot styles.
  h.bl(29 | 0x200 | 0x800 | 0x2000);
  h.bs(metric ? 4 : 1);  // INSUNITS: millimetres or inches
  h.bs(0);               // CEPSNTYPE: plot style by layer
  h.tv(guidFor(saveInfo.created, 1));  // FINGERPRINTGUID
  h.tv(guidFor(saveInfo.created, 2));  // VERSIONGUID
  h.handle(DwgRef::kHardPointer, db.getPaperSpaceId());
  h.handle(DwgRef::kHardPointer, db.getModelSpaceId());
  h.handle(DwgRef::kHardPointer, db.getLinetypeByLayerId());
  h.handle(DwgRef::kHardPointer, db.getLinetypeByBlockId());
  h.handle(DwgRef::kHardPointer, db.getLinetypeContinuousId());
  for (uint16_t value : {4, 0x565, 0, 0}) h.bs(value);
}
