/*
 * Parks nodes at kParked and recognises them by that exact position.
 */
#include "Parking.h"

#include "engine/nodes/Node.h"

void park(engine::Node* node) {
    node->stopAllActions();
    node->setPosition(kParked);
}

bool isParked(const engine::Node& node) {
    return node.getPosition() == kParked;
}
