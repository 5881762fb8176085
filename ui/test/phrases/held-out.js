export const heldOut = [];
