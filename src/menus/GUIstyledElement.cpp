/*
 * Frees the element's three frames and nulls each pointer, so a later call or the destructor
 * deletes nothing twice.
 */
#include "menus/GUIstyledElement.h"
#include "render/FrameSkin.h"

GUIstyledElement::~GUIstyledElement() { deleteFrames(); }

void GUIstyledElement::deleteFrames()
{
    for (FrameSkin** frame : {&frameA, &frameB, &frameC}) {
        delete *frame;
        *frame = nullptr;
    }
}
