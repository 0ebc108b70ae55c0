/*
 * Gives the BLOCK and ENDBLK entities their DWG object types and the fields they write.
 */
#include "kit/db_block_ends.h"

#include "kit/db_symbol_tables.h"
#include "kit/dwg_object_type.h"
#include "kit/dwg_object_writer.h"

DwgObjectType OdDbBlockBegin::dwgType() const { return DwgType::kBlock; }

void OdDbBlockBegin::dwgOutFields(DwgObjectWriter& out) const {
  const OdDbObjectPtr owner = ownerId().openObject();
  const auto* record = dynamic_cast<const OdDbSymbolTableRecord*>(owner.get());
  // Writes the name of the owning symbol table record, or an empty string when the owner is no
  // such record.
  out.data().writeTV(record ? record->getName() : OdString());
}

DwgObjectType OdDbBlockEnd::dwgType() const { return DwgType::kEndBlock; }

void OdDbBlockEnd::dwgOutFields(DwgObjectWriter&) const {}
