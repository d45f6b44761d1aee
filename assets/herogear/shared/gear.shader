// Hero gear: its texture, lit. A merged avatar over atlases carries two of its parts' floats in the second texture
// coordinates; a part whose "_Frequency" is above 0 pulses its light between "_MinPulseVal" and full. Half of the
// gear's own colour stays in the shade, so that the hero reads on the dark screens it stands on.
#pragma mode opaque
#pragma property vec4 _Color 1 1 1 1
#pragma keywords USE_MESH_ENCODED_PROPERTIES

vec4 Shade() {
    vec4 texel = texture(_MainTex, vUv);
    vec3 color = texel.rgb / max(texel.a, 0.001) * _Color.rgb;
    float light = 1.0;
#ifdef USE_MESH_ENCODED_PROPERTIES
    if (vUv2.x > 0.0) {
        light = mix(vUv2.y, 1.0, 0.5 + 0.5 * sin(_Time * vUv2.x));
    }
#endif
    return vec4(color * mix(Lighting(), vec3(1.0), 0.5) * light, 1.0);
}
