#include "engine/model_space_append.h"

#include "engine/conversion_state.h"
#include "engine/finite_entity_guard.h"
#include "engine/kit_open.h"

#include <cstdint>
#include <utility>

namespace {

unsigned long g_appendedEntities = 0;
bool g_appendPaused = false;

} // namespace

unsigned long AppendedEntityCount()
{
    return g_appendedEntities;
}

ModelSpaceAppendPause::ModelSpaceAppendPause() : wasPaused_(g_appendPaused)
{
    g_appendPaused = true;
}

ModelSpaceAppendPause::~ModelSpaceAppendPause()
{
    g_appendPaused = wasPaused_;
}

bool IsModelSpaceAppendPaused()
{
    return g_appendPaused;
}

void AppendToModelSpace(OdDbEntityPtr entity, bool useStroke)
{
    if (!IsModelSpaceAppendPaused())
        AppendToModelSpace(std::move(entity), useStroke ? g_rgbStroke : g_rgbFill);
}

void AppendToModelSpace(OdDbEntityPtr entity, const RgbColor& rgb)
{
    if (!HasOnlyFiniteGeometry(entity.get()))
        return;
    if (rgb.red != 0 || rgb.green != 0 || rgb.blue != 0) {
        OdCmColor color;
        color.setRGB(static_cast<std::uint8_t>(rgb.red), static_cast<std::uint8_t>(rgb.green),
                     static_cast<std::uint8_t>(rgb.blue));
        entity->setColorIndex(color.colorIndex(), true);
    }
    const OdDbBlockTablePtr blockTable =
        OpenObjectAs<OdDbBlockTable>(g_pCurrentDb->getBlockTableId(), OdDb::kForRead);
    const OdDbBlockTableRecordPtr modelSpace =
        OpenObjectAs<OdDbBlockTableRecord>(blockTable->getModelSpaceId(), OdDb::kForWrite);
    modelSpace->appendOdDbEntity(entity.get());
    ++g_appendedEntities;
}
