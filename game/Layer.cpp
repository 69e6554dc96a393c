// Placeholder translation unit so the layer's library exists before its first component.
